#pragma once

#include "engine/action/FiniteTimeAction.h"
#include "engine/base/RefPtr.h"

namespace engine {

/// A member of a composite action (sequence, spawn, repeat, ease), driven by its owner's
/// progress instead of its own steps. Keeps the rule that a started member is stopped
/// exactly once, also when a member's callback stops the owner midway.
class ChildAction {
  public:
    explicit ChildAction(FiniteTimeAction* action) : _action(action) {}

    FiniteTimeAction* get() const { return _action.get(); }
    float getDuration() const { return _action->getDuration(); }
    /// Whether it has started and not yet stopped.
    bool isRunning() const { return _running; }

    /// Starts it on `target`.
    void start(Node* target);
    /// Applies progress `t`.
    void update(float t) { _action->update(t); }
    /// Applies its end state and stops it. False when `owner` was stopped meanwhile (by a
    /// callback): the owner must then return at once.
    bool finish(const Action& owner);
    /// Stops it if it runs.
    void stop();

  private:
    RefPtr<FiniteTimeAction> _action;
    bool _running = false;
};

}  // namespace engine
