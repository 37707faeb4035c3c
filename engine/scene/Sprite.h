#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/ProgramState.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

/// A node that shows a rectangle of a texture at its content size, centred on its position
/// by default (anchor (0.5, 0.5)). Drawn with straight-alpha blending and the default sprite
/// program unless given others.
class Sprite : public Node {
  public:
    /// A sprite without a texture (draws nothing until given one).
    static Sprite* create();
    /// The whole picture `filename` (through the texture cache); null when it cannot be read.
    static Sprite* create(const std::string& filename);
    /// The whole picture `filename`, or an empty sprite (no size, draws nothing) when it
    /// cannot be read: for pictures a screen can do without.
    static Sprite* createOrEmpty(const std::string& filename);
    /// The rectangle `rect` (pixels, top-left origin) of the picture `filename`.
    static Sprite* create(const std::string& filename, const Rect& rect);
    /// The frame of that name in the sprite-frame cache; null (logged once per name) when
    /// there is none.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    /// The whole `texture`, or its rectangle `rect`.
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);

    bool init() override;
    virtual bool initWithFile(const std::string& filename);
    virtual bool initWithFile(const std::string& filename, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& name);

    /// Shows the whole picture `filename` (content size follows); a missing picture keeps the
    /// current texture.
    void setTexture(const std::string& filename);
    /// Shows the whole `texture` (content size follows); null shows nothing.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture.get(); }
    /// Shows rectangle `rect` (pixels, top-left origin) of the texture; the content size
    /// becomes the rectangle's size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return _rect; }
    /// Shows `frame`: its texture, rectangle and untrimmed size.
    void setSpriteFrame(SpriteFrame* frame);
    /// The frame of that name in the sprite-frame cache (unknown names change nothing).
    void setSpriteFrame(const std::string& name);
    /// The frame shown now (made from the texture and rectangle when set directly).
    SpriteFrame* getSpriteFrame() const;

    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    const BlendFunc& getBlendFunc() const { return _blend; }
    /// Draws with `state`'s program and uniforms from now on; null goes back to the default.
    void setProgramState(ProgramState* state) { _programState = state; }
    /// The sprite's own program state, or null for the default program.
    ProgramState* getProgramState() const { return _programState.get(); }

    /// Mirrors the picture (the content box stays where it is).
    void setFlippedX(bool flipped) { _flippedX = flipped; }
    void setFlippedY(bool flipped) { _flippedY = flipped; }
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

  protected:
    /// `createOrEmpty` for a subclass `T` of sprite.
    template <class T>
    static T* createOrEmptyAs(const std::string& filename) {
        auto* sprite = new T();
        if (!sprite->initWithFile(filename) && !sprite->init()) {
            delete sprite;
            return nullptr;
        }
        sprite->autorelease();
        return sprite;
    }

  private:
    void showRect(const Rect& rect, const Vec2& offset, const Size& contentSize);
    /// Whether drawing only the texture's covered tiles leaves every pixel as one quad would.
    bool drawsCoveredTilesOnly(const Renderer& renderer) const;
    /// One quad per run of covered tiles (per covered tile under a turn), the content box's
    /// bottom-left corner at `origin`.
    void drawCoveredTiles(Renderer& renderer, const AffineTransform& transform, Vec2 origin,
                          Color4B color);

    RefPtr<Texture2D> _texture;
    Rect _rect;
    // The rectangle's centre from the content box's centre (trimmed sheet frames).
    Vec2 _offset;
    BlendFunc _blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    RefPtr<ProgramState> _programState;
    bool _flippedX = false;
    bool _flippedY = false;
};

}  // namespace engine
