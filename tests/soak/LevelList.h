#pragma once

#include <optional>
#include <string>
#include <vector>

/// The levels a soak plays, written as a player would list them: numbers from 1 to 70 and
/// ranges "a-b", separated by commas ("1-70", "1,35,70", "3-5,9"). Played in the order
/// written; a level may come more than once.
class LevelList {
  public:
    /// The levels of `text`, or nothing when it is empty, malformed or names a level outside
    /// 1 to 70 (`error` then says why).
    static std::optional<std::vector<int>> parse(const std::string& text, std::string& error);
    /// The levels of the variable "TAVO_SOAK_LEVELS", or of `fallback` when it is unset.
    static std::optional<std::vector<int>> fromEnvironment(const std::string& fallback,
                                                           std::string& error);
};
