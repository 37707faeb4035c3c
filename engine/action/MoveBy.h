#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/math/Vec2.h"

namespace engine {

/// Moves its node by a distance; it ends at the start position plus the distance.
class MoveBy : public ActionInterval {
  public:
    /// A move by `delta` over `duration` seconds; null for a duration that is not a number.
    static MoveBy* create(float duration, const Vec2& delta);
    /// What `create` calls.
    bool init(float duration, const Vec2& delta);

    /// Takes the node's position as the start.
    void startWithTarget(Node* target) override;
    /// Places the node for `t`.
    void update(float t) override;

  protected:
    Vec2 _start;
    Vec2 _delta;
};

}  // namespace engine
