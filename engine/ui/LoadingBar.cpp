/*
 * Shows the left part of a picture in proportion to a percentage, by cropping it rather than
 * squeezing it. setPercent keeps the value within 0 to 100, which draw relies on to stay inside
 * the picture.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace engine {

LoadingBar* LoadingBar::create(const std::string& file, float percent, TextureResType type) {
    return createAutoreleased<LoadingBar>(file, percent, type);
}

bool LoadingBar::init(const std::string& file, float percent, TextureResType type) {
    if (!Node::init() || !_picture.load(file, type)) return false;
    setContentSize(_picture.getSize());
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setPercent(percent);
    return true;
}

void LoadingBar::loadTexture(const std::string& file, TextureResType type) {
    // The percentage is kept, but a content size set by the caller is replaced.
    if (_picture.load(file, type)) setContentSize(_picture.getSize());
}

void LoadingBar::setPercent(float percent) {
    // NaN would otherwise pass through the clamp.
    _percent = std::isnan(percent) ? 0 : std::clamp(percent, 0.f, 100.f);
}

void LoadingBar::draw(Renderer& renderer, const AffineTransform& transform) {
    if (_percent <= 0) return;
    Size size = _picture.getSize();
    float width = size.width * _percent / 100;
    Color4B color = Renderer::vertexColor(getDisplayedColor(), getDisplayedOpacity());
    // A picture stretched by a content size of its own keeps the same crop in proportion.
    Size content = getContentSize();
    // With a picture 200 wide, a content width of 400 and 25 percent, the source is 50 wide and
    // the destination 100: the same doubling as for the full bar.
    float destWidth = content.width * _percent / 100;
    _picture.draw(renderer, {_picture.makeQuad(transform, Rect(0, 0, width, size.height),
                                               Rect(0, 0, destWidth, content.height), color)});
}

}  // namespace engine
