/*
 * Runs its members side by side on one clock: update turns the progress into seconds and compares
 * them with each member's own duration, so that shorter members finish while longer ones go on.
 */
#include "engine/action/Spawn.h"

#include <algorithm>

#include "engine/action/ActionTiming.h"

namespace engine {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    float duration = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) return false;
        // Members of 1 s and 3 s give 3, so the first is due once t reaches a third.
        duration = std::max(duration, action->getDuration());
        _actions.emplace_back(action);
    }
    return initWithDuration(duration);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (ChildAction& member : _actions)
        member.start(target);
}

void Spawn::update(float t) {
    double time = t >= 1 ? _duration : static_cast<double>(t) * _duration;
    for (ChildAction& member : _actions) {
        // Members that no longer run are passed over, so they are not finished again.
        if (!member.isRunning()) continue;
        if (t < 1 && !actionTimeReached(time, member.getDuration())) {
            member.update(actionProgress(time, member.getDuration()));
        } else if (!member.finish(*this)) {
            // On false the members after this one are left alone for this update.
            return;
        }
    }
}

void Spawn::stop() {
    for (ChildAction& member : _actions)
        member.stop();
    ActionInterval::stop();
}

}  // namespace engine
