#include "play/FieldBackdrop.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Director.h"
#include "engine/platform/View.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCoverage.h"
#include "engine/scene/SceneWalk.h"

namespace {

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
    if (self >= over || over >= walk.size() || !plain(walk[self]) || !plain(walk[over])) return;
    _world = walk[self].world;
    _pathWorld = walk[over].world;
    _framePixels = view->getFrameSize();
    _composite = renderer->drawPicture(root, {this, &path});
}

void FieldBackdrop::draw(engine::Renderer& renderer, const engine::AffineTransform& world) {
    if (_path) _path->_shownByBackdrop = false;
    if (!standInHolds(renderer, world)) {
        Sprite::draw(renderer, world);
        return;
    }
    // The stand-in is the whole frame as it was read back: copied pixel for pixel.
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Quad quad = engine::Renderer::makeQuad(engine::AffineTransform::identity(),
                                                   {0, 0, visible.width, visible.height},
                                                   {0, 0, 1, 1}, {255, 255, 255, 255});
    renderer.drawQuad(quad, _composite.get(), nullptr, engine::BlendFunc::DISABLE);
    _path->_shownByBackdrop = true;
}

bool FieldBackdrop::standInHolds(engine::Renderer& renderer, const engine::AffineTransform& world) {
    const engine::View* view = engine::Director::getInstance()->getOpenGLView();
    if (!_composite || _composite->getName() == 0 || !view ||
        view->getFrameSize() != _framePixels || !(world == _world)) {
        return false;
    }
    const std::vector<engine::WalkEntry>& walk = renderer.getCurrentWalk();
    const std::size_t self = indexIn(walk, this), over = indexIn(walk, _path.get());
    if (self >= over || over >= walk.size() || !plain(walk[self]) || !plain(walk[over]) ||
        !(walk[over].world == _pathWorld)) {
        return false;
    }
    // What lies between the two in drawing order must keep off the path picture's pixels.
    _between.clear();
    renderer.startMeasuring(_between);
    for (std::size_t i = self + 1; i < over; ++i)
        walk[i].node->draw(renderer, walk[i].world);
    renderer.stopMeasuring();
    return std::none_of(_between.begin(), _between.end(),
                        [this](const engine::Rect& box) { return reachesPath(box, _pathWorld); });
}

bool FieldBackdrop::reachesPath(const engine::Rect& box,
                                const engine::AffineTransform& pathWorld) const {
    const engine::Texture2D* picture = _path->getTexture();
    if (!picture || box.size.width <= 0 || box.size.height <= 0) return false;
    // The picture fills the path sprite's content box, one texel a unit, rows from the top.
    const engine::Rect local = pathWorld.inverted().applyToRect(box);
    const float width = static_cast<float>(picture->getPixelsWide());
    const float height = static_cast<float>(picture->getPixelsHigh());
    if (!local.intersectsRect({0, 0, width, height})) return false;
    const engine::TextureCoverage& coverage = picture->getCoverage();
    if (!coverage.isSparse()) return true;
    constexpr float kTile = engine::TextureCoverage::kTileSize;
    const int first = std::max(0, static_cast<int>(std::floor(local.getMinX() / kTile)));
    const int last =
        std::min(coverage.getColumns() - 1, static_cast<int>(std::floor(local.getMaxX() / kTile)));
    const int top = std::max(0, static_cast<int>(std::floor((height - local.getMaxY()) / kTile)));
    const int bottom = std::min(coverage.getRows() - 1,
                                static_cast<int>(std::floor((height - local.getMinY()) / kTile)));
    for (int row = top; row <= bottom; ++row)
        for (int column = first; column <= last; ++column)
            if (coverage.isCovered(column, row)) return true;
    return false;
}

void PathPicture::draw(engine::Renderer& renderer, const engine::AffineTransform& world) {
    if (_shownByBackdrop) {
        _shownByBackdrop = false;
        return;
    }
    Sprite::draw(renderer, world);
}
