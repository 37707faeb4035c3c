/*
 * Turns a surface size into a centred viewport and converts points between surface pixels and
 * design units. The setters feed updateVisibleSize, which picks the design area shown, then
 * updateViewport, which fits that area to the surface; both conversions read the result.
 */
#include "engine/platform/View.h"

#include <algorithm>
#include <cmath>

namespace engine {

void View::setFrameSize(float width, float height) {
    // An empty size keeps the previous mapping, and updateVisibleSize never divides by a zero
    // height.
    if (width <= 0 || height <= 0) return;
    _frameSize = {width, height};
    if (!_designSet) updateVisibleSize();
    updateViewport();
}

void View::setVisibleAspectLimits(float narrowest, float widest) {
    _narrowest = narrowest;
    _widest = widest;
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    _designSize = {width, height};
    _designSet = true;
    updateVisibleSize();
    updateViewport();
}

void View::updateVisibleSize() {
    const float height = _designSize.height;
    float width = height * _frameSize.width / _frameSize.height;
    if (_narrowest > 0) width = std::max(width, height * _narrowest);
    // Applied after the lower limit, so the upper one wins if they conflict; a fixed width
    // overrides both.
    if (_widest > 0) width = std::min(width, height * _widest);
    if (_fixedWidth > 0) width = _fixedWidth;
    _visibleSize = {width, height};
}

void View::updateViewport() {
    // The smaller ratio lets the whole area fit: 720x1280 on 1920x1080 gives min(2.667, 0.84375),
    // so a 608x1080 viewport starting at x 656.
    _scale =
        std::min(_frameSize.width / _visibleSize.width, _frameSize.height / _visibleSize.height);
    // Whole pixels: a frame read back or copied lines up with the surface's pixels.
    float width = std::max(1.0f, std::round(_visibleSize.width * _scale));
    float height = std::max(1.0f, std::round(_visibleSize.height * _scale));
    _viewport = {std::floor((_frameSize.width - width) / 2),
                 std::floor((_frameSize.height - height) / 2), width, height};
}

Vec2 View::screenToDesign(Vec2 pixel) const {
    float fromBottom = _frameSize.height - pixel.y;
    return {(pixel.x - _viewport.origin.x) * _visibleSize.width / _viewport.size.width,
            (fromBottom - _viewport.origin.y) * _visibleSize.height / _viewport.size.height};
}

Vec2 View::designToScreen(Vec2 design) const {
    float fromBottom = _viewport.origin.y + design.y * _viewport.size.height / _visibleSize.height;
    return {_viewport.origin.x + design.x * _viewport.size.width / _visibleSize.width,
            _frameSize.height - fromBottom};
}

}  // namespace engine
