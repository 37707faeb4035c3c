#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {
// More actions than this rarely end in one frame; beyond it the list of dropped entries grows.
constexpr std::size_t kDroppedReserve = 32;
}  // namespace

ActionManager::ActionManager() {
    _dropped.reserve(kDroppedReserve);
}

ActionManager::~ActionManager() {
    removeAllActions();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    // A node that is running but paused keeps its pause; a flag left by a node that had
    // the same address before is reset.
    if (paused || getNumberOfRunningActionsInTarget(target) == 0) _pausedTargets[target] = paused;
    _actions.push_back({RefPtr<Action>(action), RefPtr<Node>(target), false, _updating});
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    stopWhere([&](const Running& r) { return r.action.get() == action; }, true);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    stopWhere([&](const Running& r) { return r.target.get() == target; }, false);
    _pausedTargets.erase(target);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    stopWhere(
        [&](const Running& r) { return r.target.get() == target && r.action->getTag() == tag; },
        true);
}

void ActionManager::removeAllActions() {
    stopWhere([](const Running&) { return true; }, false);
    if (!_updating) _pausedTargets.clear();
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

void ActionManager::pauseTarget(Node* target) {
    _pausedTargets[target] = true;
}

void ActionManager::resumeTarget(Node* target) {
    auto it = _pausedTargets.find(target);
    if (it != _pausedTargets.end()) it->second = false;
}

void ActionManager::update(float dt) {
    _updating = true;
    ++_loops;
    for (auto& running : _actions)
        running.fresh = false;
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
    --_loops;
    sweep();
}

void ActionManager::stopWhere(const std::function<bool(const Running&)>& match, bool firstOnly) {
    ++_loops;
    // Index loop: a `stop` may run code that adds actions or stops others.
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        if (_actions[i].removed || !match(_actions[i])) continue;
        _actions[i].removed = true;
        RefPtr<Action> action = _actions[i].action;
        action->stop();
        if (firstOnly) break;
    }
    --_loops;
    sweep();
}

void ActionManager::sweep() {
    // Entries go only when no loop walks the list.
    if (_loops > 0) return;
    // The last reference on a node may go with its entry, and the node's destructor calls
    // back into this manager: release only once the list is whole again. The list of dropped
    // entries keeps its capacity between sweeps, so that an action ending allocates nothing;
    // a sweep nested in those releases finds it taken and makes its own.
    std::vector<Running> dropped = std::move(_dropped);
    for (auto& running : _actions) {
        if (running.removed) dropped.push_back(std::move(running));
    }
    std::erase_if(_actions, [](const Running& r) { return r.removed; });
    dropped.clear();
    _dropped = std::move(dropped);
}

}  // namespace engine
