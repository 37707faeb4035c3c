#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

/// Scales its node to a scale (one for both axes, or one per axis), ending exactly on it.
class ScaleTo : public ActionInterval {
  public:
    /// A scaling to `scale` (or per axis) over `duration` seconds; null for a duration that is not
    /// a number.
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    /// What `create` calls.
    bool init(float duration, float scaleX, float scaleY);

    /// Takes the node's scale as the start.
    void startWithTarget(Node* target) override;
    /// Scales the node for `t`, on the end scale at 1.
    void update(float t) override;

  protected:
    float _startX = 1;
    float _startY = 1;
    float _endX = 1;
    float _endY = 1;
};

}  // namespace engine
