/*
 * Shows a texture rectangle as one quad, or as several quads that leave out empty tiles. Factories
 * given a picture, texture or frame pass an init function to made, and those init functions end in
 * showRect, which sets rectangle, trim offset and content size together. A failed init comes back
 * as false, and the factory then returns null. At draw time the rectangle is centred in the
 * content box, shifted by the offset and mapped to texture coordinates, unless
 * drawsCoveredTilesOnly finds that the tiles alone give the same pixels.
 */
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
        // Deleted directly because the sprite is not in the autorelease pool until init has
        // succeeded.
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
    // The qualified call runs this class's init even when a subclass overrides it, so an override
    // is not entered from here.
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
    // A picture that cannot be read skips the call; passing null on would clear the sprite
    // instead.
    if (Texture2D* texture = TextureCache::getInstance().addImage(filename)) setTexture(texture);
}

void Sprite::setTexture(Texture2D* texture) {
    _texture = texture;
    if (texture) {
        setTextureRect(wholeTexture(*texture));
    } else {
        // The rectangle is emptied along with the texture, so the content size does not keep the
        // old picture's value.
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
    // Builds a new frame from the current state at each call, so two calls do not return the same
    // object. The content size serves as the untrimmed size, and the result is null while there is
    // no texture.
    return SpriteFrame::createWithTexture(_texture.get(), _rect, _offset, getContentSize());
}

void Sprite::showRect(const Rect& rect, const Vec2& offset, const Size& contentSize) {
    _rect = rect;
    _offset = offset;
    setContentSize(contentSize);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!_texture || _rect.size.width <= 0 || _rect.size.height <= 0) return;
    // Centres the rectangle in the content box, then adds the trim offset. A frame 40 wide in
    // content 100 wide with an offset of 5 starts at (100 - 40) / 2 + 5 = 35.
    const Size& content = getContentSize();
    Rect box{(content.width - _rect.size.width) / 2 + _offset.x,
             (content.height - _rect.size.height) / 2 + _offset.y, _rect.size.width,
             _rect.size.height};
    Color4B color = Renderer::vertexColor(getDisplayedColor(), getDisplayedOpacity());
    if (drawsCoveredTilesOnly(renderer)) {
        drawCoveredTiles(renderer, transform, box.origin, color);
        return;
    }
    Size pixels = _texture->getContentSize();
    // Pixels become fractions of the texture: a rectangle at x 32, 64 wide, in a texture 128 wide
    // gives u 0.25 and width 0.5.
    Rect uv{_rect.origin.x / pixels.width, _rect.origin.y / pixels.height,
            _rect.size.width / pixels.width, _rect.size.height / pixels.height};
    // Mirroring starts at the far edge with a negative extent: u 0.25 with width 0.5 becomes u
    // 0.75 with width -0.5. The box itself is untouched.
    if (_flippedX) uv = {uv.getMaxX(), uv.origin.y, -uv.size.width, uv.size.height};
    if (_flippedY) uv = {uv.origin.x, uv.getMaxY(), uv.size.width, -uv.size.height};
    Quad quad = Renderer::makeQuad(transform, box, uv, color);
    renderer.drawQuad(quad, _texture.get(), _programState.get(), _blend);
}

bool Sprite::drawsCoveredTilesOnly(const Renderer& renderer) const {
    // A custom program may draw where alpha is 0, and only straight-alpha blending leaves a
    // pixel exactly as it was under a transparent texel.
    bool defaultProgram = !_programState || _programState == renderer.getDefaultProgramState();
    // The whole-texture test also lets drawCoveredTiles divide by the rectangle's size to get
    // texture coordinates, and the zero offset keeps the box equal to the content box.
    return defaultProgram && _blend == BlendFunc::ALPHA_NON_PREMULTIPLIED &&
           _rect == wholeTexture(*_texture) && _offset == Vec2::ZERO &&
           _texture->getCoverage().isSparse();
}

void Sprite::drawCoveredTiles(Renderer& renderer, const AffineTransform& transform, Vec2 origin,
                              Color4B color) {
    // Corners in whole texels from the box's corner, so that neighbours compute their shared
    // corners from equal numbers and meet exactly.
    AffineTransform local = transform * AffineTransform{1, 0, 0, 1, origin.x, origin.y};
    const float width = _rect.size.width, height = _rect.size.height;
    // Runs only while every edge stays axis-aligned: then points along an edge keep its exact
    // x or y, and a run's corner lies exactly on its neighbour's edge.
    bool axisAligned =
        (transform.b == 0 && transform.c == 0) || (transform.a == 0 && transform.d == 0);
    const TextureCoverage& coverage = _texture->getCoverage();
    for (const Rect& run : axisAligned ? coverage.getRuns() : coverage.getTiles()) {
        // Runs count rows from the top while the box counts y upwards: in a height of 64, a run
        // ending at row 48 starts at y 64 - 48 = 16. A flip moves the run to its mirrored place
        // here, and the swaps below mirror the texels inside it; one without the other would
        // scramble the picture.
        float left = _flippedX ? width - run.getMaxX() : run.getMinX();
        float bottom = _flippedY ? run.getMinY() : height - run.getMaxY();
        float u0 = run.getMinX() / width, u1 = run.getMaxX() / width;
        float v0 = run.getMinY() / height, v1 = run.getMaxY() / height;
        if (_flippedX) std::swap(u0, u1);
        if (_flippedY) std::swap(v0, v1);
        Quad quad = Renderer::makeQuad(local, {left, bottom, run.size.width, run.size.height},
                                       {u0, v0, u1 - u0, v1 - v0}, color);
        renderer.drawQuad(quad, _texture.get(), _programState.get(), _blend);
    }
}

}  // namespace engine
