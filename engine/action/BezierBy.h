#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/math/Vec2.h"

namespace engine {

/// The two control points and the end point of a cubic Bezier curve.
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

/// Moves its node along a cubic Bezier curve from its position, the control points and the
/// end given relative to that start; it ends at the start plus the end point.
class BezierBy : public ActionInterval {
  public:
    /// A move along `config` over `duration` seconds; null for a duration that is not a number.
    static BezierBy* create(float duration, const BezierConfig& config);
    /// What `create` calls.
    bool init(float duration, const BezierConfig& config);

    /// Takes the node's position as the curve's start.
    void startWithTarget(Node* target) override;
    /// Places the node at the curve's point for `t`.
    void update(float t) override;

  protected:
    Vec2 _start;
    // Relative to `_start`.
    BezierConfig _curve;
};

}  // namespace engine
