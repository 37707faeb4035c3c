#pragma once

#include "engine/action/FadeTo.h"

namespace engine {

/// Fades its node from its present opacity to full opacity (255).
class FadeIn : public FadeTo {
  public:
    /// A fade over `duration` seconds; null for a duration that is not a number.
    static FadeIn* create(float duration);
};

}  // namespace engine
