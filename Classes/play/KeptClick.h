#pragma once

#include "engine/math/Vec2.h"

/// A desktop click that came while the cannon could not fire (a ball in flight, chains
/// rolling back): it is kept for a quarter of a second, counted in fixed steps, to fire the
/// moment the cannon may, aimed where it was clicked. A newer click takes its place.
class KeptClick {
  public:
    /// How many steps a click is kept: 0.25 s at 60 steps a second.
    static constexpr int kSteps = 15;

    /// Keeps a click at `point` (ball-layer space) for `kSteps` steps.
    void keep(const engine::Vec2& point) {
        _point = point;
        _stepsLeft = kSteps;
    }
    /// Whether a click is kept.
    bool isKept() const { return _stepsLeft > 0; }
    /// Where the kept click was.
    const engine::Vec2& getPoint() const { return _point; }
    /// A step passed without the click firing; the last one drops it.
    void age() {
        if (_stepsLeft > 0) --_stepsLeft;
    }
    /// Forgets the click.
    void drop() { _stepsLeft = 0; }

  private:
    engine::Vec2 _point;
    int _stepsLeft = 0;
};
