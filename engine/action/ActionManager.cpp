#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    _pausedTargets[target] = paused;
    _actions.push_back({action, target, false, _updating});
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    for (auto& running : _actions) {
        if (!running.removed && running.action.get() == action) {
            running.removed = true;
            action->stop();
            break;
        }
    }
    if (!_updating) sweep();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (auto& running : _actions) {
        if (!running.removed && running.target.get() == target) {
            running.removed = true;
            running.action->stop();
        }
    }
    // A stale flag is harmless: adding an action always sets its target's flag.
    _pausedTargets.erase(target);
    if (!_updating) sweep();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (auto& running : _actions) {
        if (!running.removed && running.target.get() == target && running.action->getTag() == tag) {
            running.removed = true;
            running.action->stop();
            break;
        }
    }
    if (!_updating) sweep();
}

void ActionManager::removeAllActions() {
    for (auto& running : _actions) {
        if (!running.removed) {
            running.removed = true;
            running.action->stop();
        }
    }
    if (!_updating) {
        sweep();
        _pausedTargets.clear();
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const auto& running : _actions) {
        if (!running.removed && running.target.get() == target && running.action->getTag() == tag)
            return running.action.get();
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<std::size_t>(std::count_if(_actions.begin(), _actions.end(), [&](auto& r) {
        return !r.removed && r.target.get() == target;
    }));
}

void ActionManager::pauseTarget(Node* target) { _pausedTargets[target] = true; }

void ActionManager::resumeTarget(Node* target) {
    auto it = _pausedTargets.find(target);
    if (it != _pausedTargets.end()) it->second = false;
}

void ActionManager::update(float dt) {
    _updating = true;
    for (auto& running : _actions) running.fresh = false;
    // Index loop: an action's callback may add actions, growing the vector.
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        if (_actions[i].removed || _actions[i].fresh) continue;
        auto paused = _pausedTargets.find(_actions[i].target.get());
        if (paused != _pausedTargets.end() && paused->second) continue;
        // Copies keep the action and its node alive through the step, whatever it removes.
        RefPtr<Action> action = _actions[i].action;
        RefPtr<Node> target = _actions[i].target;
        action->step(dt);
        if (_actions[i].removed) continue;
        if (action->isDone()) {
            _actions[i].removed = true;
            action->stop();
        }
    }
    _updating = false;
    sweep();
}

void ActionManager::sweep() {
    std::erase_if(_actions, [](const Running& r) { return r.removed; });
}

}  // namespace engine
