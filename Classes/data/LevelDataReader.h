#pragma once

#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "engine/math/Vec2.h"

/// Reads the encoded files of one level through the search paths: the level file, its path
/// set and one point file per path, each decoded, parsed and checked.
class LevelDataReader {
  public:
    /// Fills the three places with the data of `level` (counted from 0; its file is numbered
    /// `level` + 1). Returns the file and what is wrong with it, or "" when all can be used.
    static std::string read(int level, rapidjson::Document& levelData, rapidjson::Document& pathSet,
                            std::vector<std::vector<engine::Vec2>>& paths);

  private:
    /// Reads, decodes and parses `name`; returns what is wrong, or "".
    static std::string readDocument(const std::string& name, rapidjson::Document& document);
    /// Reads and decodes point file `name` into `points`; returns what is wrong, or "".
    static std::string readPoints(const std::string& name, std::vector<engine::Vec2>& points);
};
