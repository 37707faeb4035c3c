/*
 * Makes autoreleased frames, all of them through the four-argument createWithTexture. An untrimmed
 * frame is simply one with a zero offset and an original size equal to its rectangle's.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/render/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect) {
    return createWithTexture(TextureCache::getInstance().addImage(filename), rect);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect,
                                            const Vec2& offset, const Size& originalSize) {
    return createAutoreleased<SpriteFrame>(texture, rect, offset, originalSize);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, const Vec2& offset,
                       const Size& originalSize) {
    // A picture that cannot be read arrives here as a null texture, so create needs no check of
    // its own.
    if (!texture) return false;
    _texture = texture;
    _rect = rect;
    _offset = offset;
    _originalSize = originalSize;
    return true;
}

}  // namespace engine
