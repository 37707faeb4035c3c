/*
 * Records the node's opacity at the start and interpolates from it to the target value.
 */
#include "engine/action/FadeTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return createAutoreleased<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, std::uint8_t opacity) {
    _to = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!_target) return;
    float opacity = _from + (static_cast<float>(_to) - _from) * t;
    // The cast alone would truncate: 0 to 255 at t = 0.5 is 127.5, which rounds to 128 instead of
    // 127.
    _target->setOpacity(static_cast<std::uint8_t>(std::lround(opacity)));
}

}  // namespace engine
