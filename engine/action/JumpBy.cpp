#include "engine/action/JumpBy.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, unsigned jumps) {
    return createAutoreleased<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Vec2& delta, float height, unsigned jumps) {
    _delta = delta;
    _height = height;
    _jumps = jumps;
    return initWithDuration(duration);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

void JumpBy::update(float t) {
    if (!_target) return;
    // Each hop is a parabola over its share of the time, zero at both ends.
    float hop = std::fmod(t * static_cast<float>(_jumps), 1.0f);
    float lift = t >= 1 ? 0 : _height * 4 * hop * (1 - hop);
    _target->setPosition(_start + _delta * t + Vec2(0, lift));
}

}  // namespace engine
