/*
 * Plays its members in order by turning its own progress into elapsed seconds and giving the
 * running member what is left after those before it. One update can finish several members and
 * start their successors, so a long frame still passes through each in turn.
 */
#include "engine/action/Sequence.h"

#include "engine/action/ActionTiming.h"

namespace engine {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    float duration = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) return false;
        duration += action->getDuration();
        _actions.emplace_back(action);
    }
    return initWithDuration(duration);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _current = 0;
    _currentStart = 0;
    if (!_actions.empty()) _actions.front().start(target);
}

void Sequence::update(float t) {
    double time = t >= 1 ? _duration : static_cast<double>(t) * _duration;
    while (_current < _actions.size() && _actions[_current].isRunning()) {
        ChildAction& member = _actions[_current];
        double local = time - _currentStart;
        // At the end no times are compared, so rounding in the summed durations cannot keep a
        // member running.
        if (t < 1 && !actionTimeReached(local, member.getDuration())) {
            member.update(actionProgress(local, member.getDuration()));
            return;
        }
        if (!member.finish(*this)) return;
        // Members of 1 s and 2 s at t = 0.5 give time 1.5: the first finishes and the second
        // begins 0.5 s in.
        _currentStart += member.getDuration();
        if (++_current < _actions.size()) _actions[_current].start(_target);
    }
}

void Sequence::stop() {
    if (_current < _actions.size()) _actions[_current].stop();
    ActionInterval::stop();
}

}  // namespace engine
