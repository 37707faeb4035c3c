#pragma once

#include <optional>

#include "engine/action/Action.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/ChildAction.h"

namespace engine {

/// Runs an interval action again and again until it is stopped; it is never done. Each
/// round starts afresh from the node's state then, in the frame the previous round ends.
class RepeatForever : public Action {
  public:
    /// `action` run for ever; null without it.
    static RepeatForever* create(ActionInterval* action);
    /// False without an inner action.
    bool init(ActionInterval* action);

    /// Starts the first round.
    void startWithTarget(Node* target) override;
    /// Ends the rounds that `dt` passes and runs the present one.
    void step(float dt) override;
    bool isDone() const override { return false; }
    /// Stops the round that runs.
    void stop() override;

  private:
    std::optional<ChildAction> _inner;
    // Seconds into the present round.
    double _elapsed = 0;
};

}  // namespace engine
