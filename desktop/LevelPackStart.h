#pragma once

#include <string>

#include "data/LevelPack.h"

/// `--levels DIR`: a built level pack is checked with the level checker's own rules before it
/// is played; one that fails does not start, and the player is told why and which command
/// shows every fault.
class LevelPackStart {
  public:
    /// Reads and checks the built pack in `folder`, with `level` the level asked for by
    /// `--level` (0: none). Fills `description` and returns "" when it may be played;
    /// otherwise the message for the player. The checks leave no level loaded and the file
    /// look-ups on the pack alone: set the asset root again afterwards.
    static std::string check(const std::string& folder, int level,
                             LevelPack::Description& description);
};
