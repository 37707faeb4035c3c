#include "engine/platform/View.h"

namespace engine {

void View::setFrameSize(float width, float height) {
    _frameSize = {width, height};
    updateVisibleSize();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    _designSize = {width, height};
    updateVisibleSize();
}

void View::updateVisibleSize() {
    if (_frameSize.width <= 0 || _frameSize.height <= 0) return;
    _scale = _frameSize.height / _designSize.height;
    _visibleSize = {_frameSize.width / _scale, _designSize.height};
}

Vec2 View::screenToDesign(Vec2 pixel) const {
    return {pixel.x / _scale, (_frameSize.height - pixel.y) / _scale};
}

}  // namespace engine
