/*
 * Saves drawing two large pictures in each frame by copying one composed picture of both. compose
 * must run first; it records the transforms and frame size the copy holds for. In each frame the
 * background's draw comes before the path's: it picks a way with choose, draws its share, and
 * leaves a flag and perhaps some quads in the path picture, whose own draw then uses them up.
 * Other nodes draw between the two, which is why the tiles they reach are handled apart.
 */
#include "play/FieldBackdrop.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Director.h"
#include "engine/platform/View.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCoverage.h"
#include "engine/scene/SceneWalk.h"

namespace {

// Falls back from the file to a bare init, so an unreadable picture still gives a usable sprite;
// null comes back only when both fail. The result is autoreleased, so a caller that keeps it must
// retain it or add it to a parent.
template <class Picture>
Picture* createPicture(const std::string& filename) {
    auto* picture = new Picture();
    if (!picture->initWithFile(filename) && !picture->init()) {
        delete picture;
        return nullptr;
    }
    picture->autorelease();
    return picture;
}

// Where `node` is in `walk`, or walk.size().
std::size_t indexIn(const std::vector<engine::WalkEntry>& walk, const engine::Node* node) {
    auto found = std::find_if(walk.begin(), walk.end(), [node](const engine::WalkEntry& entry) {
        return entry.node == node;
    });
    return static_cast<std::size_t>(found - walk.begin());
}

constexpr int kTile = engine::TextureCoverage::kTileSize;

// Tiles of the path picture across and down, the last ones clipped to its edges.
int tilesAcross(const engine::Texture2D& picture) {
    return (picture.getPixelsWide() + kTile - 1) / kTile;
}

int tilesDown(const engine::Texture2D& picture) {
    return (picture.getPixelsHigh() + kTile - 1) / kTile;
}

// Drawn as at full opacity and colour: how both pictures are composed.
bool plain(const engine::WalkEntry& entry) {
    return entry.opacity == 255 && entry.color == engine::Color3B{255, 255, 255};
}

}  // namespace

FieldBackdrop* FieldBackdrop::createOrEmpty(const std::string& filename) {
    return createPicture<FieldBackdrop>(filename);
}

PathPicture* PathPicture::createOrEmpty(const std::string& filename) {
    return createPicture<PathPicture>(filename);
}

void FieldBackdrop::compose(engine::Node& root, PathPicture& path) {
    _composite = nullptr;
    _path = &path;
    engine::Director* director = engine::Director::getInstance();
    engine::Renderer* renderer = director->getRenderer();
    const engine::View* view = director->getOpenGLView();
    if (!renderer || !view || !getTexture()) return;
    std::vector<engine::WalkEntry> walk;
    engine::walkScene(root, true, walk);
    const std::size_t self = indexIn(walk, this), over = indexIn(walk, &path);
    // indexIn gives walk.size() for a missing node, so these tests refuse a picture that is not in
    // the walk as well as a path that comes before the background.
    if (self >= over || over >= walk.size() || !plain(walk[self]) || !plain(walk[over])) return;
    _world = walk[self].world;
    _pathWorld = walk[over].world;
    _framePixels = view->getViewport().size;
    _composite = renderer->drawPicture(root, {this, &path});
}

void FieldBackdrop::draw(engine::Renderer& renderer, const engine::AffineTransform& world) {
    // The last frame's leftovers are dropped first, so a path picture that was not drawn then
    // cannot show stale tiles now.
    if (_path) {
        _path->_shownByBackdrop = false;
        _path->_leftToDraw.clear();
    }
    const Showing showing = choose(renderer, world);
    if (showing == Showing::Apart) {
        Sprite::draw(renderer, world);
        return;
    }
    _path->_shownByBackdrop = true;
    if (showing == Showing::WithHoles) {
        drawWithHoles(renderer);
        return;
    }
    // The stand-in is the whole frame as it was read back: copied pixel for pixel.
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Quad quad = engine::Renderer::makeQuad(engine::AffineTransform::identity(),
                                                   {0, 0, visible.width, visible.height},
                                                   {0, 0, 1, 1}, {255, 255, 255, 255});
    renderer.drawQuad(quad, _composite.get(), nullptr, engine::BlendFunc::DISABLE);
}

FieldBackdrop::Showing FieldBackdrop::choose(engine::Renderer& renderer,
                                             const engine::AffineTransform& world) {
    engine::Director* director = engine::Director::getInstance();
    const engine::View* view = director->getOpenGLView();
    if (!_composite || _composite->getName() == 0 || !view ||
        view->getViewport().size != _framePixels || !(world == _world)) {
        return Showing::Apart;
    }
    const std::vector<engine::WalkEntry>& walk = renderer.getCurrentWalk();
    const std::size_t self = indexIn(walk, this), over = indexIn(walk, _path.get());
    if (self >= over || over >= walk.size() || !plain(walk[self]) || !plain(walk[over]) ||
        !(walk[over].world == _pathWorld)) {
        return Showing::Apart;
    }
    // What lies between the two in drawing order must keep off the path picture's pixels.
    _between.clear();
    renderer.startMeasuring(_between);
    // These nodes draw here only to be measured and again in their own turn, so their draw may run
    // twice in a frame and must not advance any state of its own.
    for (std::size_t i = self + 1; i < over; ++i)
        walk[i].node->draw(renderer, walk[i].world);
    renderer.stopMeasuring();
    _reached.clear();
    for (const engine::Rect& box : _between)
        noteReachedTiles(box);
    if (_reached.empty()) return Showing::StandIn;
    // Tiles are cut out only where every piece lands on whole pixels, one texel a pixel, as
    // the whole pictures do: then the pieces sample exactly what the whole pictures would.
    auto onWholePixels = [](const engine::AffineTransform& t) {
        return t.a == 1 && t.b == 0 && t.c == 0 && t.d == 1 && t.tx == std::round(t.tx) &&
               t.ty == std::round(t.ty);
    };
    if (view->getFrameSize() != director->getVisibleSize() || !onWholePixels(_world) ||
        !onWholePixels(_pathWorld)) {
        return Showing::Apart;
    }
    // Several boxes can reach the same tile. Duplicates would blend it twice, and drawWithHoles
    // relies on ascending order to find rows and runs.
    std::sort(_reached.begin(), _reached.end());
    _reached.erase(std::unique(_reached.begin(), _reached.end()), _reached.end());
    return Showing::WithHoles;
}

// Turns a world box into tile numbers by undoing the path's transform and flipping y, since tile
// rows count down from the top. Were tiles 32 high and the picture 320, a box from y 10 to 50
// would reach rows floor(270 / 32) = 8 to floor(310 / 32) = 9. Tiles that are not covered are
// skipped, as the order of drawing cannot matter there.
void FieldBackdrop::noteReachedTiles(const engine::Rect& box) {
    const engine::Texture2D* picture = _path->getTexture();
    if (!picture || box.size.width <= 0 || box.size.height <= 0) return;
    // The picture fills the path sprite's content box, one texel a unit, rows from the top.
    const engine::Rect local = _pathWorld.inverted().applyToRect(box);
    const float width = static_cast<float>(picture->getPixelsWide());
    const float height = static_cast<float>(picture->getPixelsHigh());
    if (!local.intersectsRect({0, 0, width, height})) return;
    const int first = std::max(0, static_cast<int>(std::floor(local.getMinX() / kTile)));
    const int last =
        std::min(tilesAcross(*picture) - 1, static_cast<int>(std::floor(local.getMaxX() / kTile)));
    const int top = std::max(0, static_cast<int>(std::floor((height - local.getMaxY()) / kTile)));
    const int bottom = std::min(tilesDown(*picture) - 1,
                                static_cast<int>(std::floor((height - local.getMinY()) / kTile)));
    const engine::TextureCoverage& coverage = picture->getCoverage();
    for (int row = top; row <= bottom; ++row)
        for (int column = first; column <= last; ++column)
            if (coverage.isCovered(column, row))
                _reached.push_back(row * tilesAcross(*picture) + column);
}

// Reverses the numbering row * across + column used by noteReachedTiles: with 10 tiles across, 23
// is row 2, column 3.
engine::Rect FieldBackdrop::tileInTexels(int index) const {
    const engine::Texture2D& picture = *_path->getTexture();
    const int column = index % tilesAcross(picture), row = index / tilesAcross(picture);
    const int x = column * kTile, y = row * kTile;
    return {static_cast<float>(x), static_cast<float>(y),
            static_cast<float>(std::min(kTile, picture.getPixelsWide() - x)),
            static_cast<float>(std::min(kTile, picture.getPixelsHigh() - y))};
}

// Uses just the translation of _pathWorld, which is enough because choose allows holes only with
// unit scale and no rotation. The subtraction turns rows from the top into y upward.
engine::Rect FieldBackdrop::tileInWorld(int index) const {
    const engine::Rect texels = tileInTexels(index);
    const float height = static_cast<float>(_path->getTexture()->getPixelsHigh());
    return {_pathWorld.tx + texels.getMinX(), _pathWorld.ty + height - texels.getMaxY(),
            texels.size.width, texels.size.height};
}

void FieldBackdrop::drawWithHoles(engine::Renderer& renderer) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Color4B white{255, 255, 255, 255};
    // The stand-in's texture coordinates of a world rectangle: it covers the visible area,
    // its rows from the top.
    auto standIn = [&](const engine::Rect& r) {
        // On a visible area of 800 by 600, the rectangle {0, 0, 800, 150} samples from 1 - 150 /
        // 600 = 0.75 for a height of 0.25: the bottom quarter of the picture.
        _quads.push_back(engine::Renderer::makeQuad(
            engine::AffineTransform::identity(), r,
            {r.getMinX() / visible.width, 1 - r.getMaxY() / visible.height,
             r.size.width / visible.width, r.size.height / visible.height},
            white));
    };
    // Bands of tile rows from the bottom of the screen up (reached tiles sorted by row from
    // the top, then by column): whole rows around them, and in their rows the runs between.
    _quads.clear();
    float below = 0;
    // i is one past the last tile still to handle. Going backwards through rows numbered from the
    // top climbs the screen, so below, the top edge of the last band, moves upward.
    for (std::size_t i = _reached.size(); i > 0;) {
        const int across = tilesAcross(*_path->getTexture());
        const int row = _reached[i - 1] / across;
        std::size_t first = i - 1;
        while (first > 0 && _reached[first - 1] / across == row)
            --first;
        const engine::Rect band = tileInWorld(_reached[first]);
        if (band.getMinY() > below) standIn({0, below, visible.width, band.getMinY() - below});
        float left = 0;
        for (std::size_t j = first; j < i; ++j) {
            const engine::Rect tile = tileInWorld(_reached[j]);
            // Tiles side by side leave no gap, so no quad goes between them.
            if (tile.getMinX() > left)
                standIn({left, band.getMinY(), tile.getMinX() - left, band.size.height});
            left = tile.getMaxX();
        }
        if (left < visible.width)
            standIn({left, band.getMinY(), visible.width - left, band.size.height});
        below = band.getMaxY();
        i = first;
    }
    if (below < visible.height) standIn({0, below, visible.width, visible.height - below});
    renderer.drawQuads(_quads.data(), _quads.size(), _composite.get(), nullptr,
                       engine::BlendFunc::DISABLE);

    // In the holes: the background as it is drawn whole (where it covers them), and, left to
    // the path picture for its turn, the path's tiles.
    _quads.clear();
    const engine::Texture2D& background = *getTexture();
    const engine::Rect drawn{_world.tx, _world.ty, static_cast<float>(background.getPixelsWide()),
                             static_cast<float>(background.getPixelsHigh())};
    const engine::Texture2D& path = *_path->getTexture();
    for (int index : _reached) {
        const engine::Rect tile = tileInWorld(index);
        if (tile.intersectsRect(drawn)) {
            const float x0 = std::max(tile.getMinX(), drawn.getMinX());
            const float x1 = std::min(tile.getMaxX(), drawn.getMaxX());
            const float y0 = std::max(tile.getMinY(), drawn.getMinY());
            const float y1 = std::min(tile.getMaxY(), drawn.getMaxY());
            // A hole can stick out past the background or just touch it; only an overlap with some
            // area gives a quad.
            if (x1 > x0 && y1 > y0) {
                _quads.push_back(engine::Renderer::makeQuad(
                    engine::AffineTransform::identity(), {x0, y0, x1 - x0, y1 - y0},
                    {(x0 - drawn.getMinX()) / drawn.size.width,
                     (drawn.getMaxY() - y1) / drawn.size.height, (x1 - x0) / drawn.size.width,
                     (y1 - y0) / drawn.size.height},
                    white));
            }
        }
        const engine::Rect texels = tileInTexels(index);
        // Queued, not drawn: drawing it now would put the path under the nodes that come between.
        _path->_leftToDraw.push_back(engine::Renderer::makeQuad(
            engine::AffineTransform::identity(), tile,
            {texels.getMinX() / path.getPixelsWide(), texels.getMinY() / path.getPixelsHigh(),
             texels.size.width / path.getPixelsWide(), texels.size.height / path.getPixelsHigh()},
            white));
    }
    renderer.drawQuads(_quads.data(), _quads.size(), getTexture(), getProgramState(),
                       getBlendFunc());
}

void PathPicture::draw(engine::Renderer& renderer, const engine::AffineTransform& world) {
    if (!_shownByBackdrop) {
        Sprite::draw(renderer, world);
        return;
    }
    _shownByBackdrop = false;
    if (_leftToDraw.empty()) return;
    renderer.drawQuads(_leftToDraw.data(), _leftToDraw.size(), getTexture(), getProgramState(),
                       getBlendFunc());
    _leftToDraw.clear();
}
