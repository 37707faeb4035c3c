/*
 * Turns elapsed seconds into progress for timed actions.
 */
#include "engine/action/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/action/ActionTiming.h"

namespace engine {

bool ActionInterval::initWithDuration(float duration) {
    // Tested before the clamp, because max would turn NaN into 0 and hide it.
    if (!std::isfinite(duration)) return false;
    _duration = std::max(0.0f, duration);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0;
    _done = false;
}

void ActionInterval::step(float dt) {
    _elapsed += dt;
    float t = actionProgress(_elapsed, _duration);
    // Set before the update, so isDone is already true during the last one.
    _done = t >= 1;
    update(t);
}

}  // namespace engine
