#pragma once

#include <string>
#include <vector>

#include <rapidjson/document.h>

namespace levels {

/// One level as written in content/levels/levels.json.
struct LevelSource {
    /// The level's number as the player sees it, from 1; its file is "level_data_encode/%d.a".
    int number = 0;
    /// The path set it is played on.
    int pathSet = 0;
    /// The level file's JSON text: the path set and the tasks in the game's own member names.
    std::string json;
};

/// The list of levels, in play order.
class LevelList {
  public:
    /// Parses levels.json. Throws std::runtime_error when a level is out of its place or would
    /// be turned down by the game's loader.
    static std::vector<LevelSource> parse(const std::string& text);
    /// The level file's JSON text of `level` (a level the game's loader accepts): the path
    /// set and the tasks, members in the game's order, nothing else.
    static std::string levelFile(const rapidjson::Value& level);
};

}  // namespace levels
