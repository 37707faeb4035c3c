/*
 * Turns points in the parent's space into the offsets the base curve expects once the start
 * position is known.
 */
#include "engine/action/BezierTo.h"

#include "engine/scene/Node.h"

namespace engine {

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return createAutoreleased<BezierTo>(duration, config);
}

bool BezierTo::init(float duration, const BezierConfig& config) {
    _absolute = config;
    return BezierBy::init(duration, config);
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    // Must follow the base call, which sets `_start`; working from `_absolute` gives a restarted
    // action fresh offsets.
    _curve = {_absolute.controlPoint1 - _start, _absolute.controlPoint2 - _start,
              _absolute.endPosition - _start};
}

void BezierTo::update(float t) {
    if (t >= 1 && _target) {
        _target->setPosition(_absolute.endPosition);
    } else {
        BezierBy::update(t);
    }
}

}  // namespace engine
