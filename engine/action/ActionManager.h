#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/action/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

/// Runs the actions of all nodes, one step per frame, in the order they were added.
///
/// An action added during a step starts stepping in the next one. Removing an action, or its
/// node, while actions are stepping is safe: the manager holds a reference on every running
/// action and on its node until the step is over.
class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    /// Starts `action` on `target`; a paused target's actions wait until it is resumed.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    /// Steps every running action of every unpaused target by `dt` seconds.
    void update(float dt);

private:
    struct Running {
        RefPtr<Action> action;
        RefPtr<Node> target;
        bool removed = false;
        bool fresh = false;
    };

    void sweep();

    std::vector<Running> _actions;
    std::unordered_map<const Node*, bool> _pausedTargets;
    bool _updating = false;
};

}  // namespace engine
