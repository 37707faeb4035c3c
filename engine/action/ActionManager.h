#pragma once

#include <cstddef>
#include <functional>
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
    /// An empty manager; the director owns the one in use.
    ActionManager();
    ~ActionManager();
    /// Not copyable: it holds the running actions.
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    /// Starts `action` on `target`; its first step is the next update. With `paused` the
    /// target's actions wait until it is resumed; without, a target already paused stays so.
    void addAction(Action* action, Node* target, bool paused);
    /// Stops `action` (it gets `stop`) and drops it.
    void removeAction(Action* action);
    /// Stops every action of `target` and forgets its pause.
    void removeAllActionsFromTarget(Node* target);
    /// Stops the first action of `target` with that tag.
    void removeActionByTag(int tag, Node* target);
    /// Stops every action of every target.
    void removeAllActions();
    /// The first running action of `target` with that tag, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    /// How many actions of `target` are running (paused ones included).
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    /// Holds (pause) or lets go (resume) every action of `target`.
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

    /// Marks the matching entries removed and stops their actions.
    void stopWhere(const std::function<bool(const Running&)>& match, bool firstOnly);
    /// Drops removed entries, unless a loop over them is under way.
    void sweep();

    std::vector<Running> _actions;
    // Empty between sweeps; only its capacity is kept (see `sweep`).
    std::vector<Running> _dropped;
    std::unordered_map<const Node*, bool> _pausedTargets;
    bool _updating = false;
    // Loops over `_actions` now running (they nest: a step may stop actions).
    int _loops = 0;
};

}  // namespace engine
