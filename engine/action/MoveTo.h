#pragma once

#include "engine/action/MoveBy.h"

namespace engine {

/// Moves its node to a position, ending exactly on it.
class MoveTo : public MoveBy {
  public:
    /// A move to `position` over `duration` seconds; null for a duration that is not a number.
    static MoveTo* create(float duration, const Vec2& position);
    /// What `create` calls.
    bool init(float duration, const Vec2& position);

    /// Makes the distance from the node's position.
    void startWithTarget(Node* target) override;
    /// Places the node for `t`, on the end point at 1.
    void update(float t) override;

  private:
    Vec2 _end;
};

}  // namespace engine
