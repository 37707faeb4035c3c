#pragma once

#include "engine/math/Vec2.h"

/// The pop-ups over the play field: points where balls went (which also pay them) and the
/// banner of a roll-back combo with its bonus.
class EffectManager {
  public:
    /// Shows `points` rising at `position` (ball-layer coordinates) and adds them to the score.
    static void showScoreEffect(engine::Vec2 position, int points);
    /// Shows the banner of the current roll-back combo at `position`; about a second later it
    /// pays 2^k x 100 points for a combo of k and sets the combo count back to 0.
    static void showComboEffect(engine::Vec2 position);
};
