#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

/// Blinks its node a number of times over the duration: each blink hides it for the first
/// half of its share of the time and shows it for the second. When the action ends or is
/// stopped, the node gets back the visibility it had at the start.
class Blink : public ActionInterval {
  public:
    /// `blinks` blinks over `duration` seconds (none for 0); null for a duration that is not a
    /// number.
    static Blink* create(float duration, unsigned blinks);
    /// What `create` calls.
    bool init(float duration, unsigned blinks);

    /// Remembers the node's visibility.
    void startWithTarget(Node* target) override;
    /// Shows or hides the node for `t`.
    void update(float t) override;
    /// Gives the node back its visibility from the start.
    void stop() override;

  private:
    unsigned _blinks = 0;
    bool _originalVisible = true;
};

}  // namespace engine
