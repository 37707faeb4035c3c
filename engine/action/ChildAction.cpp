#include "engine/action/ChildAction.h"

namespace engine {

void ChildAction::start(Node* target) {
    _running = true;
    _action->startWithTarget(target);
}

bool ChildAction::finish(const Action& owner) {
    _action->update(1);
    // A callback in the update may have stopped the owner, which stopped this member.
    stop();
    return owner.getTarget() != nullptr;
}

void ChildAction::stop() {
    if (!_running) return;
    _running = false;
    _action->stop();
}

}  // namespace engine
