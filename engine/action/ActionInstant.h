#pragma once

#include "engine/action/FiniteTimeAction.h"

namespace engine {

/// An action that takes no time: it does its work in `update` (called with 1) in its first
/// step.
class ActionInstant : public FiniteTimeAction {
  public:
    /// Makes it ready to run (again).
    void startWithTarget(Node* target) override;
    /// Does the work and finishes.
    void step(float dt) override;
    bool isDone() const override { return _done; }

  private:
    bool _done = false;
};

}  // namespace engine
