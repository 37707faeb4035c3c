#pragma once

#include <functional>
#include <map>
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

    /// What a fault is about.
    struct Subject {
        /// The loader turned the level down, the level's waves break a rule, it plays as the
        /// one before it, its path set breaks a rule, or its path picture does.
        enum class Kind { Load, Tasks, Neighbour, PathSet, Picture };
        /// Which of them.
        Kind kind = Kind::Load;
        /// The level, from 1, for the first three kinds.
        int level = 0;
        /// The path set, for the last two.
        int pathSet = 0;
        /// The levels played on that path set, from 1.
        std::vector<int> levels;
    };
    /// Told each fault with what it is about.
    using FaultSink = std::function<void(const Subject&, const std::string&)>;

    /// Checks levels 1 to `count` of the asset root `root` (the folder that holds "res").
    /// Returns one message per fault, each naming its level or its path set and levels.
    static std::vector<std::string> run(const std::string& root, int count = kLevelCount);
    /// Checks levels 1 to `count` of the asset root `root` and tells `sink` every fault:
    /// those of the levels in level order, then those of the path sets by number.
    static void check(const std::string& root, int count, const FaultSink& sink);
    /// Makes the game's file look-ups read the asset root `root` (the folder that holds "res").
    static void useAssetRoot(const std::string& root);
    /// Loads level `level` (from 0) through the game's loader, even if it was loaded before.
    static DataManager::LevelLoadResult loadLevel(int level);
    /// The path set of the level in memory, with its declared crossings; a malformed
    /// crossing list is added to `faults`.
    static PathSetData loadedPathSet(std::vector<std::string>& faults);

  private:
    /// The faults of one path set and the levels played on it.
    struct SetReport {
        std::vector<int> levels;
        std::vector<std::pair<Subject::Kind, std::string>> faults;
    };
    /// Checks the path set of the loaded level `level` (from 1) the first time it is met.
    static void checkPathSet(std::map<int, SetReport>& sets, int level);
};

}  // namespace levels
