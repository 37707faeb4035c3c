/*
 * Translates overall progress into rounds: `update` finishes the rounds already passed, restarts
 * the inner action while rounds remain, and gives the present one its local progress.
 */
#include "engine/action/Repeat.h"

#include "engine/action/ActionTiming.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action || !initWithDuration(action->getDuration() * static_cast<float>(times)))
        return false;
    _inner.emplace(action);
    _times = times;
    return true;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _completed = 0;
    if (_times > 0) _inner->start(target);
}

void Repeat::update(float t) {
    double length = _inner->getDuration();
    double time = t >= 1 ? _duration : static_cast<double>(t) * _duration;
    // With 3 rounds of 2 s, t = 0.75 is 4.5 s: two rounds finish and the third gets 0.25.
    while (_inner->isRunning()) {
        double local = time - _completed * length;
        // At t = 1 the time test is skipped, so rounding cannot leave a round unfinished.
        if (t < 1 && !actionTimeReached(local, length)) {
            _inner->update(actionProgress(local, length));
            return;
        }
        if (!_inner->finish(*this)) return;
        if (++_completed < _times) _inner->start(_target);
    }
}

void Repeat::stop() {
    _inner->stop();
    ActionInterval::stop();
}

}  // namespace engine
