/*
 * Draws one prepared composite in place of two pictures, this layer and a top layer later in the
 * walk, while both stand as they did when it was made. compose renders the composite and records
 * both world transforms and the viewport size; each draw has choose compare the present frame with
 * these. The pictures are then drawn apart, replaced by the composite, or replaced except for
 * tiles that something drawn between them reaches. The top layer learns the outcome from
 * _shownBelow and _leftToDraw, which draw resets each time, so this layer has to be drawn first.
 */
#include "engine/scene/StaticLayers.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/render/TextureCoverage.h"
#include "engine/scene/SceneWalk.h"
#include "engine/scene/StaticTopLayer.h"

namespace engine {
namespace {

// Where `node` is in `walk`, or walk.size().
std::size_t indexIn(const std::vector<WalkEntry>& walk, const Node* node) {
    auto found = std::find_if(walk.begin(), walk.end(),
                              [node](const WalkEntry& entry) { return entry.node == node; });
    return static_cast<std::size_t>(found - walk.begin());
}

constexpr int kTile = TextureCoverage::kTileSize;

// Tiles of the top picture across and down, the last ones clipped to its edges.
int tilesAcross(const Texture2D& picture) {
    // Rounds up so that a partial tile counts: with tiles of 32, a width of 100 gives (100 + 31) /
    // 32 = 4, the last being 4 pixels wide.
    return (picture.getPixelsWide() + kTile - 1) / kTile;
}

int tilesDown(const Texture2D& picture) {
    return (picture.getPixelsHigh() + kTile - 1) / kTile;
}

// Drawn as at full opacity and colour: how both pictures are composed.
bool plain(const WalkEntry& entry) {
    return entry.opacity == 255 && entry.color == Color3B{255, 255, 255};
}

}  // namespace

StaticLayers* StaticLayers::createOrEmpty(const std::string& filename) {
    return createOrEmptyAs<StaticLayers>(filename);
}

void StaticLayers::compose(Renderer* renderer, Node& root, StaticTopLayer& top) {
    // Cleared first, so that every early return leaves no composite and draw goes back to drawing
    // the pictures apart.
    _composite = nullptr;
    _top = &top;
    if (!renderer || !getTexture()) return;
    const std::optional<FrameFacts> frame = renderer->getFrameFacts();
    if (!frame) return;
    std::vector<WalkEntry> walk;
    walkScene(root, true, walk);
    const std::size_t self = indexIn(walk, this), over = indexIn(walk, &top);
    // indexIn returns walk.size() for an absent node, so these tests also reject a layer that is
    // hidden or not under root, besides a top layer that comes first.
    if (self >= over || over >= walk.size() || !plain(walk[self]) || !plain(walk[over])) return;
    _world = walk[self].world;
    _topWorld = walk[over].world;
    _framePixels = frame->viewport.size;
    _composite = renderer->drawPicture(root, {this, &top});
}

void StaticLayers::draw(Renderer& renderer, const AffineTransform& world) {
    if (_top) {
        // Reset before choosing, because the Apart case returns without touching the top layer
        // again and must not leave it the previous frame's state.
        _top->_shownBelow = false;
        _top->_leftToDraw.clear();
    }
    const Showing showing = choose(renderer, world);
    if (showing == Showing::Apart) {
        Sprite::draw(renderer, world);
        return;
    }
    _top->_shownBelow = true;
    if (showing == Showing::WithHoles) {
        drawWithHoles(renderer);
        return;
    }
    // The stand-in is the whole frame as it was read back: copied pixel for pixel.
    const Size visible = _frame.visibleSize;
    Quad quad =
        Renderer::makeQuad(AffineTransform::identity(), {0, 0, visible.width, visible.height},
                           {0, 0, 1, 1}, {255, 255, 255, 255});
    renderer.drawQuad(quad, _composite.get(), nullptr, BlendFunc::DISABLE);
}

StaticLayers::Showing StaticLayers::choose(Renderer& renderer, const AffineTransform& world) {
    const std::optional<FrameFacts> frame = renderer.getFrameFacts();
    // The transforms are compared exactly: the composite's pixels are right only for the placement
    // and viewport size they were drawn with, so even a small move ends its use.
    if (!_composite || _composite->getName() == 0 || !frame ||
        frame->viewport.size != _framePixels || !(world == _world)) {
        return Showing::Apart;
    }
    // Kept for the drawing helpers, which need this frame's visible size.
    _frame = *frame;
    const std::vector<WalkEntry>& walk = renderer.getCurrentWalk();
    const std::size_t self = indexIn(walk, this), over = indexIn(walk, _top.get());
    if (self >= over || over >= walk.size() || !plain(walk[self]) || !plain(walk[over]) ||
        !(walk[over].world == _topWorld)) {
        return Showing::Apart;
    }
    // What lies between the two in drawing order must keep off the top picture's pixels.
    _between.clear();
    // These draw calls only collect boxes in _between and come on top of the nodes' own turn, so a
    // node between the layers must not advance its state in draw.
    renderer.startMeasuring(_between);
    for (std::size_t i = self + 1; i < over; ++i)
        walk[i].node->draw(renderer, walk[i].world);
    renderer.stopMeasuring();
    _reached.clear();
    for (const Rect& box : _between)
        noteReachedTiles(box);
    if (_reached.empty()) return Showing::StandIn;
    // Tiles are cut out only where every piece lands on whole pixels, one texel a pixel, as
    // the whole pictures do: then the pieces sample exactly what the whole pictures would.
    auto onWholePixels = [](const AffineTransform& t) {
        return t.a == 1 && t.b == 0 && t.c == 0 && t.d == 1 && t.tx == std::round(t.tx) &&
               t.ty == std::round(t.ty);
    };
    if (frame->frameSize != frame->visibleSize || !onWholePixels(_world) ||
        !onWholePixels(_topWorld)) {
        return Showing::Apart;
    }
    // Several boxes can reach one tile, and a repeated index would blend that tile twice. The
    // ascending order is also what drawStandInAroundHoles needs to find rows and the gaps within
    // them.
    std::sort(_reached.begin(), _reached.end());
    _reached.erase(std::unique(_reached.begin(), _reached.end()), _reached.end());
    return Showing::WithHoles;
}

void StaticLayers::noteReachedTiles(const Rect& box) {
    const Texture2D* picture = _top->getTexture();
    if (!picture || box.size.width <= 0 || box.size.height <= 0) return;
    // The picture fills the top sprite's content box, one texel a unit, rows from the top.
    const Rect local = _topWorld.inverted().applyToRect(box);
    const float width = static_cast<float>(picture->getPixelsWide());
    const float height = static_cast<float>(picture->getPixelsHigh());
    if (!local.intersectsRect({0, 0, width, height})) return;
    // Both end tiles are included and clamped to the picture. With tiles of 32, a box from x 40 to
    // 70 gives columns 1 to 2; one ending exactly on a tile border also counts the next tile,
    // which errs on the side of a larger hole.
    const int first = std::max(0, static_cast<int>(std::floor(local.getMinX() / kTile)));
    const int last =
        std::min(tilesAcross(*picture) - 1, static_cast<int>(std::floor(local.getMaxX() / kTile)));
    // Rows count from the top, so the box's upper edge gives the first row: in a height of 256
    // with tiles of 32, y 200 to 250 gives rows 0 to 1.
    const int top = std::max(0, static_cast<int>(std::floor((height - local.getMaxY()) / kTile)));
    const int bottom = std::min(tilesDown(*picture) - 1,
                                static_cast<int>(std::floor((height - local.getMinY()) / kTile)));
    // Tiles the top picture leaves empty need no hole: it hides nothing there, so things in
    // between can be drawn straight over the composite.
    const TextureCoverage& coverage = picture->getCoverage();
    for (int row = top; row <= bottom; ++row)
        for (int column = first; column <= last; ++column)
            if (coverage.isCovered(column, row))
                _reached.push_back(row * tilesAcross(*picture) + column);
}

Rect StaticLayers::tileInTexels(int index) const {
    const Texture2D& picture = *_top->getTexture();
    // Undoes row * across + column: with 10 tiles across, index 23 is column 3, row 2.
    const int column = index % tilesAcross(picture), row = index / tilesAcross(picture);
    const int x = column * kTile, y = row * kTile;
    return {static_cast<float>(x), static_cast<float>(y),
            static_cast<float>(std::min(kTile, picture.getPixelsWide() - x)),
            static_cast<float>(std::min(kTile, picture.getPixelsHigh() - y))};
}

Rect StaticLayers::tileInWorld(int index) const {
    const Rect texels = tileInTexels(index);
    const float height = static_cast<float>(_top->getTexture()->getPixelsHigh());
    // Adding the translation alone is enough because WithHoles is chosen only for transforms
    // without scale or turn. The y axis is reversed: in a picture 256 high at y 0, texel rows 32
    // to 64 lie at y 256 - 64 = 192 to 224.
    return {_topWorld.tx + texels.getMinX(), _topWorld.ty + height - texels.getMaxY(),
            texels.size.width, texels.size.height};
}

void StaticLayers::drawWithHoles(Renderer& renderer) {
    drawStandInAroundHoles(renderer);
    drawInHoles(renderer);
}

void StaticLayers::drawStandInAroundHoles(Renderer& renderer) {
    const Size visible = _frame.visibleSize;
    const Color4B white{255, 255, 255, 255};
    // The stand-in's texture coordinates of a world rectangle: it covers the visible area,
    // its rows from the top.
    auto standIn = [&](const Rect& r) {
        // The v coordinate is measured from the top edge: in a visible height of 100, a rectangle
        // from y 20 to 50 starts at v 1 - 0.5 = 0.5 and spans 0.3.
        _quads.push_back(
            Renderer::makeQuad(AffineTransform::identity(), r,
                               {r.getMinX() / visible.width, 1 - r.getMaxY() / visible.height,
                                r.size.width / visible.width, r.size.height / visible.height},
                               white));
    };
    // Bands of tile rows from the bottom of the screen up (reached tiles sorted by row from
    // the top, then by column): whole rows around them, and in their rows the runs between.
    _quads.clear();
    float below = 0;
    // Goes from the end of the list, where the lowest row on screen is; each round handles the
    // indices from first up to i, which share one row, and then moves i to first.
    for (std::size_t i = _reached.size(); i > 0;) {
        const int across = tilesAcross(*_top->getTexture());
        const int row = _reached[i - 1] / across;
        std::size_t first = i - 1;
        while (first > 0 && _reached[first - 1] / across == row)
            --first;
        const Rect band = tileInWorld(_reached[first]);
        if (band.getMinY() > below) standIn({0, below, visible.width, band.getMinY() - below});
        float left = 0;
        // Fills the gaps left of each hole: with 10 tiles across, indices 12 and 14 give a piece
        // up to column 2, one over column 3 and, after the loop, one from column 5 to the right
        // edge. Adjoining holes leave no gap and add nothing.
        for (std::size_t j = first; j < i; ++j) {
            const Rect tile = tileInWorld(_reached[j]);
            if (tile.getMinX() > left)
                standIn({left, band.getMinY(), tile.getMinX() - left, band.size.height});
            left = tile.getMaxX();
        }
        if (left < visible.width)
            standIn({left, band.getMinY(), visible.width - left, band.size.height});
        // The next band starts where this one ends, so the pieces neither overlap nor leave a
        // seam.
        below = band.getMaxY();
        i = first;
    }
    if (below < visible.height) standIn({0, below, visible.width, visible.height - below});
    renderer.drawQuads(_quads.data(), _quads.size(), _composite.get(), nullptr, BlendFunc::DISABLE);
}

void StaticLayers::drawInHoles(Renderer& renderer) {
    // This picture as it is drawn whole (where it covers the holes), and, left to the top
    // picture for its turn, its tiles.
    const Color4B white{255, 255, 255, 255};
    _quads.clear();
    const Texture2D& bottom = *getTexture();
    const Rect drawn{_world.tx, _world.ty, static_cast<float>(bottom.getPixelsWide()),
                     static_cast<float>(bottom.getPixelsHigh())};
    const Texture2D& topPicture = *_top->getTexture();
    for (int index : _reached) {
        const Rect tile = tileInWorld(index);
        // A hole may stick out past this picture or miss it entirely, so only the shared part is
        // drawn; the size test below drops rectangles that merely touch at an edge.
        if (tile.intersectsRect(drawn)) {
            const float x0 = std::max(tile.getMinX(), drawn.getMinX());
            const float x1 = std::min(tile.getMaxX(), drawn.getMaxX());
            const float y0 = std::max(tile.getMinY(), drawn.getMinY());
            const float y1 = std::min(tile.getMaxY(), drawn.getMaxY());
            if (x1 > x0 && y1 > y0) {
                // Texture rows start at the top: for a picture from y 0 to 100, a piece whose
                // upper edge is at 80 starts at v (100 - 80) / 100 = 0.2.
                _quads.push_back(Renderer::makeQuad(
                    AffineTransform::identity(), {x0, y0, x1 - x0, y1 - y0},
                    {(x0 - drawn.getMinX()) / drawn.size.width,
                     (drawn.getMaxY() - y1) / drawn.size.height, (x1 - x0) / drawn.size.width,
                     (y1 - y0) / drawn.size.height},
                    white));
            }
        }
        const Rect texels = tileInTexels(index);
        // Handed over rather than drawn here, since the nodes between the two layers have yet to
        // be drawn and the top picture has to cover them. This happens even for a hole that this
        // picture does not touch.
        _top->_leftToDraw.push_back(
            Renderer::makeQuad(AffineTransform::identity(), tile,
                               {texels.getMinX() / topPicture.getPixelsWide(),
                                texels.getMinY() / topPicture.getPixelsHigh(),
                                texels.size.width / topPicture.getPixelsWide(),
                                texels.size.height / topPicture.getPixelsHigh()},
                               white));
    }
    // Uses this sprite's own program and blending, unlike the composite, because these pieces
    // stand for the picture as Sprite::draw would show it.
    renderer.drawQuads(_quads.data(), _quads.size(), getTexture(), getProgramState(),
                       getBlendFunc());
}

}  // namespace engine
