/*
 * Matches reports against a map from finger id to touch. A touch is added by begin, updated in
 * place by move and removed by finish, so the same Touch object passes through all three. A report
 * is read only as far as the shorter of its two lists.
 */
#include "engine/input/TouchTracker.h"

#include <algorithm>

namespace engine {
namespace {

bool hasId(const TouchTracker::Touches& touches, int id) {
    return std::any_of(touches.begin(), touches.end(),
                       [id](const RefPtr<Touch>& touch) { return touch->getId() == id; });
}

}  // namespace

TouchTracker::Began TouchTracker::begin(const std::vector<int>& ids,
                                        const std::vector<Vec2>& points, bool record) {
    Began report;
    std::size_t count = std::min(ids.size(), points.size());
    for (std::size_t i = 0; i < count; ++i) {
        int id = ids[i];
        // Checked before the map: with ids {3, 3} the second 3 would otherwise find the touch just
        // made and report it as lost.
        if (hasId(report.began, id)) continue;
        if (auto it = _touches.find(id); it != _touches.end()) {
            report.lost.push_back(std::move(it->second));
            _touches.erase(it);
        }
        if (!record) continue;
        RefPtr<Touch> touch(Touch::create(id, points[i]));
        _touches.emplace(id, touch);
        report.began.push_back(std::move(touch));
    }
    return report;
}

TouchTracker::Touches TouchTracker::move(const std::vector<int>& ids,
                                         const std::vector<Vec2>& points) {
    Touches moved;
    std::size_t count = std::min(ids.size(), points.size());
    for (std::size_t i = 0; i < count; ++i) {
        auto it = _touches.find(ids[i]);
        // A second move in one report would overwrite the previous location and cut the delta to
        // its last part.
        if (it == _touches.end() || hasId(moved, ids[i])) continue;
        it->second->moveTo(points[i]);
        moved.push_back(it->second);
    }
    return moved;
}

TouchTracker::Touches TouchTracker::finish(const std::vector<int>& ids,
                                           const std::vector<Vec2>& points) {
    Touches finished;
    std::size_t count = std::min(ids.size(), points.size());
    for (std::size_t i = 0; i < count; ++i) {
        auto it = _touches.find(ids[i]);
        if (it == _touches.end()) continue;
        it->second->moveTo(points[i]);
        // The reference passes to the result before the erase; a repeated id then finds no entry
        // and is skipped.
        finished.push_back(std::move(it->second));
        _touches.erase(it);
    }
    return finished;
}

}  // namespace engine
