#pragma once

#include "replay/Replay.h"

/// The saved progress a replay starts from: read from the game's store into the start, and
/// put from the start into the save files of the folder the game writes to; with them the
/// first-play hints the player had seen, which decide whether level 1 holds its chains.
class ReplayProgress {
  public:
    /// Reads the saved progress (loading it first when it is not yet) into `start`.
    static void capture(ReplayStart& start);
    /// Writes the progress of `start` as the save files of the writable folder, then loads
    /// them as the game will: the game plays from exactly that progress.
    static void apply(const ReplayStart& start);
};
