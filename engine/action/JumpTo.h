#pragma once

#include "engine/action/JumpBy.h"

namespace engine {

/// Moves its node to a position in a number of parabolic hops of a height, ending exactly
/// on the position.
class JumpTo : public JumpBy {
  public:
    /// `jumps` hops of `height` to `position` over `duration` seconds; null for a duration that is
    /// not a number.
    static JumpTo* create(float duration, const Vec2& position, float height, unsigned jumps);
    /// What `create` calls.
    bool init(float duration, const Vec2& position, float height, unsigned jumps);

    /// Makes the distance from the node's position.
    void startWithTarget(Node* target) override;
    /// Places the node on its hop for `t`, on the end point at 1.
    void update(float t) override;

  private:
    Vec2 _end;
};

}  // namespace engine
