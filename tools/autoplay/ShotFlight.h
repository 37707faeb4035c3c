#pragma once

#include <vector>

#include "ChainForecast.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

/// Where a shot ends, as the game would decide it.
struct ShotOutcome {
    /// False: the shot leaves the field without touching a chain.
    bool hit = false;
    /// The chain hit (its index in the forecast list), the ball hit and the place the shot
    /// ball would join at (the hit ball's index, or one more when it goes in behind).
    int chain = -1;
    int ball = -1;
    int place = -1;
    /// Whether the shot ball joins the chain (the ball hit carries no power-up).
    bool joins = false;
    /// Frames from the release to the hit or to leaving the field.
    int frames = 0;
};

/// Flies a shot through the forecast chains frame by frame, as the game does: each frame the
/// chains that can be hit are tested in level order, each head first, against where the
/// ball stands, then the chains move and the ball flies on.
class ShotFlight {
  public:
    /// A flight over `chains` in a field of `field` (the game's visible size).
    ShotFlight(const std::vector<ChainForecast>& chains, engine::Size field);

    /// The outcome of a shot leaving `muzzle` along the unit vector `direction`.
    ShotOutcome fly(engine::Vec2 muzzle, engine::Vec2 direction) const;

  private:
    const std::vector<ChainForecast>& _chains;
    engine::Size _field;
};
