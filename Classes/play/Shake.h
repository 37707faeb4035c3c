#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/math/Vec2.h"

/// Jitters its node around the place it started from, further and further as time runs
/// (the offset stays within the strength times the progress), and puts it back there when it
/// ends or is stopped.
class Shake : public engine::ActionInterval {
  public:
    /// A shake of `duration` seconds, as strong on both axes.
    static Shake* create(float duration, float strength);
    /// A shake of `duration` seconds with its own strength per axis; null when the duration
    /// is not a number.
    static Shake* createWithStrength(float duration, float strengthX, float strengthY);
    /// Sets the duration, then the strengths; false when the duration is not a number.
    bool initWithDuration(float duration, float strengthX, float strengthY);

    /// Remembers where the node stands.
    void startWithTarget(engine::Node* target) override;
    /// Puts the node back where it started.
    void stop() override;
    /// Places the node at a fresh random offset within the strength times `t`.
    void update(float t) override;

  private:
    engine::Vec2 startPosition;
    float strengthX = 0;
    float strengthY = 0;
};
