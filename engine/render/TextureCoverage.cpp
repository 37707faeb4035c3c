/*
 * Finds which square tiles of a picture can show anything, so that its empty parts can be told
 * apart. fromRGBA first marks, per texel row, the tile columns with a visible texel, then merges
 * those rows into tiles, and finally lists the covered tiles as rectangles, singly and joined into
 * horizontal runs. Small, fully visible or mostly covered pictures get a default grid instead.
 */
#include "engine/render/TextureCoverage.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace engine {
namespace {

// For each texel row, which tile columns have a visible texel within their columns widened by
// one texel each side.
std::vector<bool> rowsSeen(const std::uint8_t* pixels, int width, int height, int columns) {
    std::vector<bool> seen(static_cast<std::size_t>(height) * columns, false);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            // Any alpha above 0 counts as visible, even 1 of 255.
            if (row[x * 4 + 3] == 0) continue;
            // Linear sampling blends neighbouring texels, so a texel on a tile's border also shows
            // in the tile beside it. If tiles were 8 wide, texel 8 would give 7 / 8 = 0 and 9 / 8
            // = 1 and mark both columns. The clamps keep the index inside the picture.
            int first = std::max(x - 1, 0) / TextureCoverage::kTileSize;
            int last = std::min(x + 1, width - 1) / TextureCoverage::kTileSize;
            for (int column = first; column <= last; ++column)
                seen[static_cast<std::size_t>(y) * columns + column] = true;
        }
    }
    return seen;
}

// Whether any texel is fully clear: an opaque picture covers every tile, and finding that out
// this way costs far less than building its grid.
bool hasClearTexel(const std::uint8_t* pixels, int width, int height) {
    const std::size_t texels = static_cast<std::size_t>(width) * height;
    for (std::size_t i = 0; i < texels; ++i)
        if (pixels[i * 4 + 3] == 0) return true;
    return false;
}

}  // namespace

TextureCoverage TextureCoverage::fromRGBA(const std::uint8_t* pixels, int width, int height) {
    TextureCoverage grid;
    // The pointer and size tests stand first because hasClearTexel reads the pixels.
    if (!pixels || width <= 0 || height <= 0 || static_cast<long>(width) * height < kMinTexels ||
        !hasClearTexel(pixels, width, height)) {
        return grid;
    }
    // Rounds up so that a partial tile at the edge counts: 20 texels in tiles of 8 make (20 + 7) /
    // 8 = 3 columns.
    const int columns = (width + kTileSize - 1) / kTileSize;
    const int rows = (height + kTileSize - 1) / kTileSize;
    std::vector<bool> seen = rowsSeen(pixels, width, height, columns);
    std::vector<bool> covered(static_cast<std::size_t>(columns) * rows, false);
    std::size_t count = 0;
    for (int row = 0; row < rows; ++row) {
        // The same one-texel margin, now vertically, with bottom inclusive: row 1 of 8-texel tiles
        // owns texels 8 to 15 and looks at 7 to 16.
        int top = std::max(row * kTileSize - 1, 0);
        int bottom = std::min((row + 1) * kTileSize, height - 1);
        for (int column = 0; column < columns; ++column) {
            for (int y = top; y <= bottom; ++y) {
                if (seen[static_cast<std::size_t>(y) * columns + column]) {
                    covered[static_cast<std::size_t>(row) * columns + column] = true;
                    ++count;
                    // Stops at the first hit, so count rises once per tile.
                    break;
                }
            }
        }
    }
    // Nothing has been stored in grid yet, so this still returns the default one.
    if (static_cast<float>(count) > kMaxCoveredShare * static_cast<float>(covered.size())) {
        return grid;
    }
    // Stored before the loop below, whose isCovered calls read these fields.
    grid._columns = columns;
    grid._rows = rows;
    grid._covered = std::move(covered);
    for (int row = 0; row < rows; ++row) {
        const float y = static_cast<float>(row * kTileSize);
        const float h = static_cast<float>(std::min(kTileSize, height - row * kTileSize));
        auto edge = [&](int column) {
            // Clamped to the picture, so the last tile may be narrower: at width 20 with tiles of
            // 8, column 2 runs from 16 to 20.
            return static_cast<float>(std::min(column * kTileSize, width));
        };
        for (int column = 0; column < columns;) {
            if (!grid.isCovered(column, row)) {
                ++column;
                continue;
            }
            const int start = column;
            // Moves the outer loop's column to the end of the run. With columns 1 and 2 covered in
            // that example, the tiles are 8 to 16 and 16 to 20, and the run starts at 8 and is 12
            // wide.
            for (; column < columns && grid.isCovered(column, row); ++column) {
                grid._tiles.emplace_back(edge(column), y, edge(column + 1) - edge(column), h);
            }
            grid._runs.emplace_back(edge(start), y, edge(column) - edge(start), h);
        }
    }
    return grid;
}

bool TextureCoverage::isCovered(int column, int row) const {
    // Without a sparse grid even indices outside the picture count as covered; with one they do
    // not.
    if (!isSparse()) return true;
    if (column < 0 || row < 0 || column >= _columns || row >= _rows) return false;
    return _covered[static_cast<std::size_t>(row) * _columns + column];
}

float TextureCoverage::getCoveredShare() const {
    if (!isSparse()) return 1.0f;
    auto count = std::count(_covered.begin(), _covered.end(), true);
    // A share of tiles, not of texels: a cut-off edge tile weighs as much as a full one.
    return static_cast<float>(count) / static_cast<float>(_covered.size());
}

}  // namespace engine
