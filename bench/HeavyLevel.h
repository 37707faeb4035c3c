#pragma once

#include <string>

#include "data/LevelResults.h"

/// The busy level the benchmarks and the busy-frame tests play (tests/fixtures/heavy/level.json):
/// every wave on all four paths of a four-path set, and more balls than any level the game
/// ships, so that their load stays the same however the shipped levels are tuned. It is
/// written into a temporary folder of its own, to be found before the assets, in the last
/// level's place, where everything a player meets is unlocked.
class HeavyLevel {
  public:
    /// The level whose place it takes (1 to 70).
    static constexpr int kLevel = LevelResults::kLevelCount;

    /// Writes the level file; `folder` is empty when that failed.
    HeavyLevel();
    /// Removes the folder with the file.
    ~HeavyLevel();
    HeavyLevel(const HeavyLevel&) = delete;
    HeavyLevel& operator=(const HeavyLevel&) = delete;

    /// The folder holding the level file, ending in "/", to be searched before the assets.
    const std::string& folder() const { return _folder; }

  private:
    std::string _folder;
};
