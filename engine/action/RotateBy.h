#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

/// Turns its node by an angle in degrees (clockwise positive); it ends at the start
/// rotation plus the angle.
class RotateBy : public ActionInterval {
  public:
    /// A turn by `degrees` over `duration` seconds; null for a duration that is not a number.
    static RotateBy* create(float duration, float degrees);
    /// What `create` calls.
    bool init(float duration, float degrees);

    /// Takes the node's rotation as the start.
    void startWithTarget(Node* target) override;
    /// Turns the node for `t`.
    void update(float t) override;

  private:
    float _start = 0;
    float _delta = 0;
};

}  // namespace engine
