#pragma once

#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "chain/ChainRules.h"

namespace levels {

/// The rules a level's waves must keep beyond what the game's loader already turns down.
class LevelRules {
  public:
    /// A chain enters at this many points a frame; a wave's own speed stays below that.
    static constexpr int kEntrySpeed = ChainRules::kEntrySpeed;

    /// Every rule the tasks of `level` (a document the loader accepted) break.
    static std::vector<std::string> checkTasks(const rapidjson::Value& level);
    /// Why `level` plays the same as the level before it, or "" when it differs in path set
    /// or in waves.
    static std::string compareNeighbours(const rapidjson::Value& previous,
                                         const rapidjson::Value& level);
};

}  // namespace levels
