#include "play/Shake.h"

#include <cstdlib>
#include <new>

#include "engine/scene/Node.h"

namespace {

// A uniform draw in [0, 1): a non-negative 31-bit integer over 2^31.
float unitRandom() {
    return static_cast<float>(static_cast<double>(lrand48()) / 2147483648.0);
}

}  // namespace

Shake* Shake::create(float duration, float strength) {
    return createWithStrength(duration, strength, strength);
}

Shake* Shake::createWithStrength(float duration, float strengthX, float strengthY) {
    Shake* shake = new (std::nothrow) Shake();
    if (shake && shake->initWithDuration(duration, strengthX, strengthY)) {
        shake->autorelease();
        return shake;
    }
    delete shake;
    return nullptr;
}

bool Shake::initWithDuration(float duration, float x, float y) {
    const bool ready = ActionInterval::initWithDuration(duration);
    strengthX = x;
    strengthY = y;
    return ready;
}

void Shake::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    startPosition = target->getPosition();
}

void Shake::stop() {
    if (_target) _target->setPosition(startPosition);
    ActionInterval::stop();
}

void Shake::update(float t) {
    if (!_target) return;
    // Two statements, x first: as call arguments the order of the draws would be the
    // compiler's, and a seeded game would not shake the same way everywhere.
    const float r1 = unitRandom();
    const float r2 = unitRandom();
    _target->setPosition(startPosition.x + t * (r1 * 2 * strengthX - strengthX),
                         startPosition.y + t * (r2 * 2 * strengthY - strengthY));
}
