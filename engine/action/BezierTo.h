#pragma once

#include "engine/action/BezierBy.h"

namespace engine {

/// Moves its node along a cubic Bezier curve from its position, with the control points and
/// the end in its parent's space, ending exactly on the end point.
class BezierTo : public BezierBy {
  public:
    /// A move along `config` over `duration` seconds; null for a duration that is not a number.
    static BezierTo* create(float duration, const BezierConfig& config);
    /// What `create` calls.
    bool init(float duration, const BezierConfig& config);

    /// Makes the curve relative to the node's position.
    void startWithTarget(Node* target) override;
    /// Places the node at the curve's point for `t`, on the end point at 1.
    void update(float t) override;

  private:
    BezierConfig _absolute;
};

}  // namespace engine
