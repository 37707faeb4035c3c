/*
 * Holds a picture as a texture plus a rectangle of it, and turns parts of that picture into quads.
 * Loading fills both from an image file or a cached sprite frame. Quad making then shifts a part
 * by the rectangle and divides by the texture size, so callers give picture pixels whether or not
 * the picture shares its texture with others.
 */
#include "engine/ui/WidgetPicture.h"

#include "engine/render/BlendFunc.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {

bool WidgetPicture::load(const std::string& name, TextureResType type) {
    if (name.empty()) {
        _texture = nullptr;
        _rect = Rect();
        return false;
    }
    if (type == TextureResType::PLIST) {
        SpriteFrame* frame = SpriteFrameCache::getInstance().requireSpriteFrame(name);
        // Texture and rectangle change together and only on success, so a failed look-up leaves
        // the old pair matching.
        if (frame && frame->getTexture()) {
            _texture = frame->getTexture();
            _rect = frame->getRect();
            return true;
        }
    } else if (Texture2D* texture = TextureCache::getInstance().addImage(name)) {
        _texture = texture;
        _rect = Rect(Vec2::ZERO, texture->getContentSize());
        return true;
    }
    // The caches have logged the missing picture or frame, once.
    return false;
}

Quad WidgetPicture::makeQuad(const AffineTransform& world, const Rect& source, const Rect& dest,
                             Color4B color) const {
    // Without a texture the size falls back to 1 x 1, which keeps the divisions below from
    // dividing by zero.
    Size texture = _texture ? _texture->getContentSize() : Size(1, 1);
    // A part at x 10 of a picture at x 100 in a texture 200 wide starts at u = 110 / 200 = 0.55.
    Rect uv((_rect.origin.x + source.origin.x) / texture.width,
            (_rect.origin.y + source.origin.y) / texture.height, source.size.width / texture.width,
            source.size.height / texture.height);
    return Renderer::makeQuad(world, dest, uv, color);
}

void WidgetPicture::draw(Renderer& renderer, const std::vector<Quad>& quads) const {
    if (!_texture || quads.empty()) return;
    renderer.drawQuads(quads.data(), quads.size(), _texture.get(), nullptr,
                       BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

void WidgetPicture::drawStretched(Renderer& renderer, const AffineTransform& world,
                                  const Rect& dest, const Node& node) const {
    if (!_texture) return;
    Color4B color = Renderer::vertexColor(node.getDisplayedColor(), node.getDisplayedOpacity());
    Quad quad = makeQuad(world, Rect(Vec2::ZERO, _rect.size), dest, color);
    renderer.drawQuad(quad, _texture.get(), nullptr, BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

}  // namespace engine
