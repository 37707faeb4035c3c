#pragma once

#include "engine/action/FiniteTimeAction.h"

namespace engine {

/// An action that runs for a duration: each frame it applies `update(t)` with the progress t
/// from 0 to 1; its last step applies exactly 1. Derive from it for a custom action and
/// override `startWithTarget` (call the base first), `update` and `stop` (call the base
/// last).
class ActionInterval : public FiniteTimeAction {
  public:
    /// Sets the length in seconds (a negative one counts as 0). False when it is not a
    /// finite number.
    bool initWithDuration(float duration);

    /// Starts from the beginning on `target`.
    void startWithTarget(Node* target) override;
    /// Adds `dt` to the elapsed time and applies the progress.
    void step(float dt) override;
    bool isDone() const override { return _done; }
    /// Seconds since the action started.
    float getElapsed() const { return static_cast<float>(_elapsed); }

  private:
    // Double, so that a long run of small steps does not drift off the frame grid.
    double _elapsed = 0;
    bool _done = false;
};

}  // namespace engine
