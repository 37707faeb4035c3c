#pragma once

#include "engine/action/Action.h"

namespace engine {

/// An action with a length in seconds: interval actions and instant ones (length 0).
class FiniteTimeAction : public Action {
  public:
    /// Length in seconds.
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }

  protected:
    float _duration = 0;
};

}  // namespace engine
