/*
 * Finds near points by sorting them into square buckets that hold only path and index; coordinates
 * are read through pointers to the vectors given to `add`, which must therefore outlive the grid
 * unchanged.
 */
#include "PointGrid.h"

#include <cmath>

namespace levels {

PointGrid::PointGrid(float cell) : _cell(cell) {}

int PointGrid::cellOf(float v) const {
    // Flooring keeps cells equally wide below zero, where a plain cast would merge -0.5 and 0.5
    // cells.
    return static_cast<int>(std::floor(v / _cell));
}

std::int64_t PointGrid::key(int cx, int cy) const {
    // The unsigned cast stops a negative `cy` from spilling its sign into the half holding `cx`.
    return (static_cast<std::int64_t>(cx) << 32) ^ static_cast<std::uint32_t>(cy);
}

void PointGrid::add(int path, const std::vector<engine::Vec2>& points) {
    if (static_cast<std::size_t>(path) >= _paths.size()) _paths.resize(path + 1, nullptr);
    _paths[path] = &points;
    for (std::size_t i = 0; i < points.size(); ++i) {
        _buckets[key(cellOf(points[i].x), cellOf(points[i].y))].push_back(
            {path, static_cast<int>(i)});
    }
}

void PointGrid::near(engine::Vec2 at, float radius,
                     const std::function<bool(const Entry&, float)>& visit) const {
    int cx = cellOf(at.x), cy = cellOf(at.y);
    // Nine cells suffice only while `radius` does not exceed the cell size.
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            auto bucket = _buckets.find(key(cx + dx, cy + dy));
            if (bucket == _buckets.end()) continue;
            for (const Entry& entry : bucket->second) {
                float d = (*_paths[entry.path])[entry.index].distance(at);
                if (d < radius && !visit(entry, d)) return;
            }
        }
    }
}

}  // namespace levels
