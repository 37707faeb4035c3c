#pragma once

#include <cstdint>

#include "engine/action/ActionInterval.h"

namespace engine {

/// Changes its node's opacity to a value (0..255), ending exactly on it.
class FadeTo : public ActionInterval {
  public:
    /// A fade to `opacity` over `duration` seconds; null for a duration that is not a number.
    static FadeTo* create(float duration, std::uint8_t opacity);
    /// What `create` calls.
    bool init(float duration, std::uint8_t opacity);

    /// Takes the node's opacity as the start.
    void startWithTarget(Node* target) override;
    /// Sets the opacity for `t`, rounded to the nearest step.
    void update(float t) override;

  private:
    std::uint8_t _from = 255;
    std::uint8_t _to = 255;
};

}  // namespace engine
