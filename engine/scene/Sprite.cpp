#include "engine/scene/Sprite.h"

#include <utility>

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {
namespace {

Rect wholeTexture(const Texture2D& texture) {
    return {Vec2::ZERO, texture.getContentSize()};
}

// A new autoreleased sprite on which `init` succeeded, or null.
template <class Init>
Sprite* made(Init init) {
    auto* sprite = new Sprite();
    if (!init(*sprite)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

}  // namespace

Sprite* Sprite::create() {
    return createAutoreleased<Sprite>();
}

Sprite* Sprite::create(const std::string& filename) {
    return made([&](Sprite& s) { return s.initWithFile(filename); });
}

Sprite* Sprite::createOrEmpty(const std::string& filename) {
    Sprite* sprite = create(filename);
    return sprite ? sprite : create();
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    return made([&](Sprite& s) { return s.initWithFile(filename, rect); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance().requireSpriteFrame(name));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return made([&](Sprite& s) { return s.initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return made([&](Sprite& s) { return s.initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    return made([&](Sprite& s) { return s.initWithTexture(texture, rect); });
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::initWithFile(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance().addImage(filename);
    return texture && initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance().addImage(filename);
    return texture && initWithTexture(texture, rect);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    return texture && initWithTexture(texture, wholeTexture(*texture));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (!texture || !Sprite::init()) return false;
    _texture = texture;
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !Sprite::init()) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    return initWithSpriteFrame(SpriteFrameCache::getInstance().requireSpriteFrame(name));
}

void Sprite::setTexture(const std::string& filename) {
    if (Texture2D* texture = TextureCache::getInstance().addImage(filename)) setTexture(texture);
}

void Sprite::setTexture(Texture2D* texture) {
    _texture = texture;
    if (texture) {
        setTextureRect(wholeTexture(*texture));
    } else {
        showRect({}, Vec2::ZERO, Size::ZERO);
    }
}

void Sprite::setTextureRect(const Rect& rect) {
    showRect(rect, Vec2::ZERO, rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    _texture = frame->getTexture();
    showRect(frame->getRect(), frame->getOffset(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name) {
    setSpriteFrame(SpriteFrameCache::getInstance().requireSpriteFrame(name));
}

SpriteFrame* Sprite::getSpriteFrame() const {
    return SpriteFrame::createWithTexture(_texture.get(), _rect, _offset, getContentSize());
}

void Sprite::showRect(const Rect& rect, const Vec2& offset, const Size& contentSize) {
    _rect = rect;
    _offset = offset;
    setContentSize(contentSize);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!_texture || _rect.size.width <= 0 || _rect.size.height <= 0) return;
    const Size& content = getContentSize();
    Rect box{(content.width - _rect.size.width) / 2 + _offset.x,
             (content.height - _rect.size.height) / 2 + _offset.y, _rect.size.width,
             _rect.size.height};
    Size pixels = _texture->getContentSize();
    Rect uv{_rect.origin.x / pixels.width, _rect.origin.y / pixels.height,
            _rect.size.width / pixels.width, _rect.size.height / pixels.height};
    if (_flippedX) uv = {uv.getMaxX(), uv.origin.y, -uv.size.width, uv.size.height};
    if (_flippedY) uv = {uv.origin.x, uv.getMaxY(), uv.size.width, -uv.size.height};
    Quad quad = Renderer::makeQuad(
        transform, box, uv, Renderer::vertexColor(getDisplayedColor(), getDisplayedOpacity()));
    renderer.drawQuad(quad, _texture.get(), _programState.get(), _blend);
}

}  // namespace engine
