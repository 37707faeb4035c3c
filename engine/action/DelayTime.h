#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

/// Does nothing for a duration: a wait inside a sequence.
class DelayTime : public ActionInterval {
  public:
    /// A wait of `duration` seconds; null for a duration that is not a number.
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
};

}  // namespace engine
