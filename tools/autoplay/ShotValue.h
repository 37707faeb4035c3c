#pragma once

#include <vector>

#include "ChainForecast.h"
#include "ShotFlight.h"
#include "chain/BallKinds.h"

/// What a shot is worth to the player: balls removed count, more so on a chain whose head is
/// near its end; a ball that joins without a match pushes the chain on and costs; a miss
/// costs a little (the shot is gone, nothing moves). Power-ups are worth what they do.
class ShotValue {
  public:
    /// A shot that leaves the field.
    static constexpr float kMiss = -0.4f;

    /// The worth of `outcome` for a shot ball of `colour`, on `chains`.
    static float of(const ShotOutcome& outcome, BALL_TYPE colour,
                    const std::vector<ChainForecast>& chains);
    /// The worth of `colour` joining `chain` at `place` (0 to its size).
    static float ofJoining(const ChainForecast& chain, int place, BALL_TYPE colour);
    /// The worth of hitting ball `ball` of `chain`, which carries a power-up.
    static float ofPowerUp(const ChainForecast& chain, int ball);
    /// How many balls go when `colour` joins `colours` at `place`, the closing gaps'
    /// reactions included.
    static int removedBy(std::vector<BALL_TYPE> colours, int place, BALL_TYPE colour);

  private:
    /// Removes the run around `at` of the colours that meet there when a gap closes, again
    /// and again while the meeting balls match; returns how many went.
    static int closeGaps(std::vector<BALL_TYPE>& colours, int at);
};
