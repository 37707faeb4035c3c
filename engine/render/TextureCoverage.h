#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Rect.h"

namespace engine {

/// Which tiles of a picture can show anything, for drawing a large mostly transparent picture
/// only where it has pixels. A tile counts as covered when a texel in it, or within one texel
/// around it, has alpha above 0: smooth sampling near a tile's edge reads its neighbour's
/// texels.
class TextureCoverage {
  public:
    /// Side of a tile in texels.
    static constexpr int kTileSize = 32;
    /// Pictures with fewer texels are always drawn whole: the saving would not pay.
    static constexpr long kMinTexels = 256L * 256L;
    /// A grid is kept only when at most this share of its tiles is covered.
    static constexpr float kMaxCoveredShare = 0.75f;

    /// No grid: the whole picture is drawn.
    TextureCoverage() = default;
    /// The grid of `width` x `height` RGBA pixels (rows top first), or no grid when the
    /// picture is small or mostly covered.
    static TextureCoverage fromRGBA(const std::uint8_t* pixels, int width, int height);

    /// Whether there is a grid with empty tiles to skip.
    bool isSparse() const { return !_covered.empty(); }
    /// Tiles across and down (0 without a grid).
    int getColumns() const { return _columns; }
    int getRows() const { return _rows; }
    /// Whether tile (`column`, `row`), row 0 at the top, is covered; every tile is without a
    /// grid.
    bool isCovered(int column, int row) const;
    /// Covered tiles over all tiles (1 without a grid).
    float getCoveredShare() const;
    /// The horizontal runs of covered tiles, tile row by tile row from the top, in texels
    /// (origin at the run's top-left, clipped to the picture).
    const std::vector<Rect>& getRuns() const { return _runs; }
    /// The covered tiles one by one, in the same order and texels. Under a turn, corners of a
    /// run in the middle of another run's edge need not land exactly on it after rounding, so
    /// a pixel there could be drawn twice or not at all; whole tiles share whole edges.
    const std::vector<Rect>& getTiles() const { return _tiles; }

  private:
    int _columns = 0;
    int _rows = 0;
    std::vector<bool> _covered;
    std::vector<Rect> _runs;
    std::vector<Rect> _tiles;
};

}  // namespace engine
