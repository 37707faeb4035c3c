#include "engine/action/MoveTo.h"

#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
    _end = position;
    return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    _delta = _end - _start;
}

void MoveTo::update(float t) {
    // start + (end - start) need not give back end in float.
    if (t >= 1 && _target) {
        _target->setPosition(_end);
    } else {
        MoveBy::update(t);
    }
}

}  // namespace engine
