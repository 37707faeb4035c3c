/*
 * Captures the node's position at the start, then sets each later position as that start plus a
 * curve offset, so earlier updates leave no accumulated error.
 */
#include "engine/action/BezierBy.h"

#include "engine/scene/Node.h"

namespace engine {

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return createAutoreleased<BezierBy>(duration, config);
}

bool BezierBy::init(float duration, const BezierConfig& config) {
    _curve = config;
    return initWithDuration(duration);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

void BezierBy::update(float t) {
    if (!_target) return;
    if (t >= 1) {
        _target->setPosition(_start + _curve.endPosition);
        return;
    }
    // Bernstein form; the start point is the origin of the relative curve.
    float u = 1 - t;
    // At t = 0.5 the weights are 0.375, 0.375 and 0.125; the remaining 0.125 belongs to the start
    // point, which is zero here.
    Vec2 offset = _curve.controlPoint1 * (3 * u * u * t) + _curve.controlPoint2 * (3 * u * t * t) +
                  _curve.endPosition * (t * t * t);
    _target->setPosition(_start + offset);
}

}  // namespace engine
