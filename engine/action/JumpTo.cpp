/*
 * Reuses the relative jump by working out its distance at the start, and sets the stored end
 * directly at full progress.
 */
#include "engine/action/JumpTo.h"

#include "engine/scene/Node.h"

namespace engine {

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, unsigned jumps) {
    return createAutoreleased<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::init(float duration, const Vec2& position, float height, unsigned jumps) {
    _end = position;
    // The distance depends on the node's position, so it stays zero until `startWithTarget`
    // computes it.
    return JumpBy::init(duration, Vec2::ZERO, height, jumps);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    _delta = _end - _start;
}

void JumpTo::update(float t) {
    if (t >= 1 && _target) {
        _target->setPosition(_end);
    } else {
        JumpBy::update(t);
    }
}

}  // namespace engine
