#pragma once

#include "engine/action/FadeTo.h"

namespace engine {

/// Fades its node from its present opacity to transparent (opacity 0).
class FadeOut : public FadeTo {
  public:
    /// A fade over `duration` seconds; null for a duration that is not a number.
    static FadeOut* create(float duration);
};

}  // namespace engine
