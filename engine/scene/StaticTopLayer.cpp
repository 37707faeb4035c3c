/*
 * Draws either the whole sprite or just the quads in _leftToDraw, as a flag set before the draw
 * decides.
 */
#include "engine/scene/StaticTopLayer.h"

#include "engine/render/Renderer.h"

namespace engine {

StaticTopLayer* StaticTopLayer::createOrEmpty(const std::string& filename) {
    return createOrEmptyAs<StaticTopLayer>(filename);
}

void StaticTopLayer::draw(Renderer& renderer, const AffineTransform& world) {
    if (!_shownBelow) {
        Sprite::draw(renderer, world);
        return;
    }
    // The flag lasts for one draw, so the next is whole unless it is set again.
    _shownBelow = false;
    if (_leftToDraw.empty()) return;
    renderer.drawQuads(_leftToDraw.data(), _leftToDraw.size(), getTexture(), getProgramState(),
                       getBlendFunc());
    _leftToDraw.clear();
}

}  // namespace engine
