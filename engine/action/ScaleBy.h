#pragma once

#include "engine/action/ScaleTo.h"

namespace engine {

/// Multiplies its node's scale by a factor (one for both axes, or one per axis); it ends at
/// the start scale times the factor.
class ScaleBy : public ScaleTo {
  public:
    /// A scaling by `factor` (or per axis) over `duration` seconds; null for a duration that is not
    /// a number.
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    /// What `create` calls.
    bool init(float duration, float factorX, float factorY);

    /// Makes the end scale from the node's scale.
    void startWithTarget(Node* target) override;

  private:
    float _factorX = 1;
    float _factorY = 1;
};

}  // namespace engine
