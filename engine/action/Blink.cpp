/*
 * Derives visibility from progress alone and restores the saved state in `stop`, since an update
 * at 1 changes nothing.
 */
#include "engine/action/Blink.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

Blink* Blink::create(float duration, unsigned blinks) {
    return createAutoreleased<Blink>(duration, blinks);
}

bool Blink::init(float duration, unsigned blinks) {
    _blinks = blinks;
    return initWithDuration(duration);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _originalVisible = target->isVisible();
}

void Blink::update(float t) {
    if (!_target || _blinks == 0 || t >= 1) return;
    float share = 1.0f / static_cast<float>(_blinks);
    // With 2 blinks the share is 0.5: t = 0.1 hides the node and t = 0.3 shows it.
    _target->setVisible(std::fmod(t, share) > share / 2);
}

void Blink::stop() {
    if (_target) _target->setVisible(_originalVisible);
    ActionInterval::stop();
}

}  // namespace engine
