#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture2D.h"

namespace engine {

/// A rectangle of a texture that a sprite shows: a frame of a sprite sheet, or a whole
/// picture. The rectangle is in the texture's pixels, origin at its top-left, y down.
class SpriteFrame : public Ref {
  public:
    /// The rectangle `rect` of the picture `filename` (through the texture cache); null when
    /// the picture cannot be read.
    static SpriteFrame* create(const std::string& filename, const Rect& rect);
    /// The rectangle `rect` of `texture`; null for a null texture.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    /// The same with the untrimmed picture's size and the offset of the frame's centre from
    /// the picture's centre (x right, y up).
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, const Vec2& offset,
                                          const Size& originalSize);
    bool init(Texture2D* texture, const Rect& rect, const Vec2& offset, const Size& originalSize);

    Texture2D* getTexture() const { return _texture.get(); }
    const Rect& getRect() const { return _rect; }
    /// The offset of the frame's centre from the untrimmed picture's centre.
    const Vec2& getOffset() const { return _offset; }
    /// The untrimmed picture's size: a sprite of this frame has it as its content size.
    const Size& getOriginalSize() const { return _originalSize; }

  private:
    RefPtr<Texture2D> _texture;
    Rect _rect;
    Vec2 _offset;
    Size _originalSize;
};

}  // namespace engine
