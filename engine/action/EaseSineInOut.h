#pragma once

#include "engine/action/ActionEase.h"

namespace engine {

/// Eases an inner action in and out along half a cosine wave: slow at both ends.
class EaseSineInOut : public ActionEase {
  public:
    /// `inner`, eased; null without it.
    static EaseSineInOut* create(ActionInterval* inner);

  protected:
    float ease(float t) const override;
};

}  // namespace engine
