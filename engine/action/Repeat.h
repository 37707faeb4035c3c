#pragma once

#include <optional>

#include "engine/action/ActionInterval.h"
#include "engine/action/ChildAction.h"

namespace engine {

/// Runs an action a number of times in a row; its duration is that many times the inner
/// one's. The inner action starts afresh each time from the node's state then, so a "by"
/// action repeated n times goes n times as far.
class Repeat : public ActionInterval {
  public:
    /// `action` run `times` times; null without it.
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    /// False without an inner action.
    bool init(FiniteTimeAction* action, unsigned times);

    /// Starts the first round.
    void startWithTarget(Node* target) override;
    /// Ends the rounds that `t` has passed and runs the present one.
    void update(float t) override;
    /// Stops the round that runs.
    void stop() override;

  private:
    std::optional<ChildAction> _inner;
    unsigned _times = 0;
    unsigned _completed = 0;
};

}  // namespace engine
