#pragma once

#include <string>
#include <vector>

#include "PathSetRules.h"
#include "data/DataManager.h"
#include "data/LevelResults.h"

namespace levels {

/// Loads every level through the game's own loader and checks its waves, its path set's
/// geometry and its path picture.
class LevelCheck {
  public:
    /// The levels of the level map.
    static constexpr int kLevelCount = LevelResults::kLevelCount;

    /// Checks levels 1 to `count` of the asset root `root` (the folder that holds "res").
    /// Returns one message per fault, each naming its level or its path set and levels.
    static std::vector<std::string> run(const std::string& root, int count = kLevelCount);
    /// Makes the game's file look-ups read the asset root `root` (the folder that holds "res").
    static void useAssetRoot(const std::string& root);
    /// Loads level `level` (from 0) through the game's loader, even if it was loaded before.
    static DataManager::LevelLoadResult loadLevel(int level);
    /// The path set of the level in memory, with its declared crossings; a malformed
    /// crossing list is added to `faults`.
    static PathSetData loadedPathSet(std::vector<std::string>& faults);
};

}  // namespace levels
