#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/math/Vec2.h"

namespace engine {

/// Moves its node by a distance in a number of parabolic hops of a height; it ends at the
/// start position plus the distance. A distance of zero jumps in place.
class JumpBy : public ActionInterval {
  public:
    /// `jumps` hops of `height` covering `delta` over `duration` seconds; null for a duration that
    /// is not a number.
    static JumpBy* create(float duration, const Vec2& delta, float height, unsigned jumps);
    /// What `create` calls.
    bool init(float duration, const Vec2& delta, float height, unsigned jumps);

    /// Takes the node's position as the start.
    void startWithTarget(Node* target) override;
    /// Places the node on its hop for `t`.
    void update(float t) override;

  protected:
    Vec2 _start;
    Vec2 _delta;

  private:
    float _height = 0;
    unsigned _jumps = 0;
};

}  // namespace engine
