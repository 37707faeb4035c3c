/*
 * Fills the node's content box with one tinted quad that has no texture. The creation colour is
 * split into the node's own colour and opacity, so draw() picks up later changes to either, along
 * with what cascades from the parents.
 */
#include "engine/scene/LayerColor.h"

#include "engine/render/Renderer.h"
#include "engine/scene/SceneHost.h"

namespace engine {

LayerColor* LayerColor::create(const Color4B& color) {
    return createAutoreleased<LayerColor>(color);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createAutoreleased<LayerColor>(color, width, height);
}

bool LayerColor::init(const Color4B& color) {
    Size visible = SceneHost::current().getVisibleSize();
    return init(color, visible.width, visible.height);
}

bool LayerColor::init(const Color4B& color, float width, float height) {
    // This sets the size to the visible area, so the requested size has to be applied after it.
    if (!Layer::init()) return false;
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    setContentSize({width, height});
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& transform) {
    Color4B color = Renderer::vertexColor(getDisplayedColor(), getDisplayedOpacity());
    renderer.drawQuad(
        Renderer::makeQuad(transform, {Vec2::ZERO, getContentSize()}, {0, 0, 1, 1}, color), nullptr,
        nullptr, BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

}  // namespace engine
