#pragma once

#include <concepts>
#include <cstddef>
#include <vector>

#include "engine/action/ActionInterval.h"
#include "engine/action/ChildAction.h"

namespace engine {

/// Runs actions one after the other; its duration is the sum of theirs. Each member starts
/// when the one before it ends, in the same frame, so that time left over at the end of one
/// member goes to the next and chained members do not drift.
class Sequence : public ActionInterval {
  public:
    /// Null when a member is null.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    /// The same from arguments: `Sequence::create(a, b, c)`.
    template <std::convertible_to<FiniteTimeAction*>... Actions>
    static Sequence* create(Actions... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    /// What `create` calls.
    bool init(const std::vector<FiniteTimeAction*>& actions);

    /// Starts the first member.
    void startWithTarget(Node* target) override;
    /// Ends the members that `t` has passed, starting each next one, and runs the present one.
    void update(float t) override;
    /// Stops the member that runs.
    void stop() override;

  private:
    std::vector<ChildAction> _actions;
    // The member now running, and how far into the sequence it started.
    std::size_t _current = 0;
    double _currentStart = 0;
};

}  // namespace engine
