/*
 * Tracks an action's current node, dropped on stop, and its last.
 */
#include "engine/action/Action.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    _originalTarget = target;
    _target = target;
}

void Action::stop() {
    _target = nullptr;
}

}  // namespace engine
