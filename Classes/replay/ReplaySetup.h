#pragma once

#include "replay/Replay.h"

/// The parts of a replay's start that recording and playing back share.
class ReplaySetup {
  public:
    /// The rules and the level data this game plays with now (the asset root and search
    /// paths set as the game has them).
    static ReplayFingerprint fingerprint();
    /// A replay's header for a game seeded with `seed` that opens on `screen`, from the saved
    /// progress of the writable folder; the host's and window's answers are left as the
    /// start's defaults for the caller to fill.
    static Replay header(long seed, ReplayStart::Screen screen);
    /// The start of a replay whose screen is `LEVEL`: the play screen of its level with the
    /// random numbers seeded just before, as the autoplayer opens a level. False when that
    /// level cannot be played (the screen the game shows then runs instead).
    static bool openLevel(const Replay& replay);
};
