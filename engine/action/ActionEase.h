#pragma once

#include <optional>

#include "engine/action/ActionInterval.h"
#include "engine/action/ChildAction.h"

namespace engine {

/// Runs an inner interval action over the same duration with its progress reshaped by an
/// easing curve (0 stays 0, 1 stays 1). Subclasses give the curve.
class ActionEase : public ActionInterval {
  public:
    /// False without an inner action.
    bool init(ActionInterval* inner);
    /// The eased action.
    ActionInterval* getInnerAction() const;

    /// Starts the inner action too.
    void startWithTarget(Node* target) override;
    /// Gives the inner action the eased progress.
    void update(float t) override;
    /// Stops the inner action too.
    void stop() override;

  protected:
    /// The eased progress for `t` in 0..1.
    virtual float ease(float t) const = 0;

  private:
    std::optional<ChildAction> _inner;
};

}  // namespace engine
