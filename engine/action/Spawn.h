#pragma once

#include <concepts>
#include <vector>

#include "engine/action/ActionInterval.h"
#include "engine/action/ChildAction.h"

namespace engine {

/// Runs actions at the same time, all starting together; its duration is the longest of
/// theirs, and each member ends at its own duration.
class Spawn : public ActionInterval {
  public:
    /// Null when a member is null.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    /// The same from arguments: `Spawn::create(a, b, c)`.
    template <std::convertible_to<FiniteTimeAction*>... Actions>
    static Spawn* create(Actions... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    /// What `create` calls.
    bool init(const std::vector<FiniteTimeAction*>& actions);

    /// Starts every member.
    void startWithTarget(Node* target) override;
    /// Runs the members, ending those whose time is up.
    void update(float t) override;
    /// Stops the members that still run.
    void stop() override;

  private:
    std::vector<ChildAction> _actions;
};

}  // namespace engine
