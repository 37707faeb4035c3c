#pragma once

#include <map>
#include <tuple>
#include <vector>

#include "ChainForecast.h"
#include "FieldView.h"
#include "ShotFlight.h"
#include "chain/BallKinds.h"

/// The shot the player means to take.
struct ShotPlan {
    /// Whether a shot was found at all (there is always one on a field with room to fire).
    bool found = false;
    /// Swap the cannon's balls first: the waiting ball is the better one to fire.
    bool swap = false;
    /// Where to lift the finger (ball-layer space) and what the player expects to follow.
    engine::Vec2 release;
    ShotOutcome outcome;
    float value = 0;
};

/// Chooses a shot: every place where the ready (or waiting) ball could join a chain or set
/// off a power-up is weighed by what it would do, the most promising are aimed at where
/// their ball will be when the shot arrives and flown through the forecast, and the best
/// flight that lands is taken. With nothing worth joining it fires into empty space.
class ShotPlanner {
  public:
    /// Plans on `chains` (every chain of the level, in order) through `view`.
    ShotPlanner(const std::vector<ChainForecast>& chains, const FieldView& view);

    /// The best shot with `ready` in the cannon and `waiting` behind it (`BALL_NONE`: no
    /// waiting ball, no swap).
    ShotPlan plan(BALL_TYPE ready, BALL_TYPE waiting) const;
    /// The best shot of a ball of `colour`.
    ShotPlan best(BALL_TYPE colour) const;

  private:
    /// A place to aim for and what it would be worth if the shot lands there.
    struct Target {
        int chain;
        int ball;
        // Path points ahead of the ball's centre to aim at (negative: behind it).
        int lead;
        float worth;
    };

    /// Every place worth aiming at for `colour`, most promising first.
    std::vector<Target> targets(BALL_TYPE colour) const;
    /// The shot aimed at `target` and flown through the forecast, without its worth; not
    /// found when no release point fires along it. Flown once per target, whatever the
    /// colour.
    const ShotPlan& aim(const Target& target) const;
    /// The shot released at `release`, flown through the forecast, without its worth.
    ShotPlan releaseAt(engine::Vec2 release) const;
    /// A shot into empty space, if there is a way out of the field that touches no chain.
    ShotPlan throwAway() const;

    const std::vector<ChainForecast>& _chains;
    const FieldView& _view;
    ShotFlight _flight;
    // The flights made so far, by chain, ball and lead.
    mutable std::map<std::tuple<int, int, int>, ShotPlan> _flown;
};
