/*
 * Accumulates frame time itself: each step finishes the rounds that have passed, restarts the
 * inner action and carries leftover time into the new round.
 */
#include "engine/action/RepeatForever.h"

#include "engine/action/ActionTiming.h"

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return createAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
    if (!action) return false;
    _inner.emplace(action);
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _elapsed = 0;
    _inner->start(target);
}

void RepeatForever::step(float dt) {
    double length = _inner->getDuration();
    _elapsed += dt;
    while (_inner->isRunning() && actionTimeReached(_elapsed, length)) {
        if (!_inner->finish(*this)) return;
        _inner->start(_target);
        // Rounds shorter than the margin would never use up the time: one per step.
        if (length <= kActionTimeEpsilon) {
            _elapsed = 0;
            return;
        }
        // With 0.5 s rounds, 0.6 s elapsed leaves 0.1 s, progress 0.2. A round ended early within
        // the margin leaves a tiny negative rest, which `actionProgress` clamps to 0.
        _elapsed -= length;
    }
    if (_inner->isRunning()) _inner->update(actionProgress(_elapsed, length));
}

void RepeatForever::stop() {
    _inner->stop();
    Action::stop();
}

}  // namespace engine
