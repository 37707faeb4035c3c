#pragma once

#include <cstdint>
#include <optional>

#include "replay/Replay.h"

/// Sees a level end: the step after which the running scene first holds a result panel.
class LevelEndWatch {
  public:
    /// The outcome of the level whose result panel came with step `frame`, or nothing.
    std::optional<ReplayOutcome> afterStep(std::uint64_t frame);
    /// The score of the level being played now (0 when none is).
    static int liveScore();

  private:
    bool _panelShown = false;
};
