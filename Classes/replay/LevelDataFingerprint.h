#pragma once

#include <string>

/// A short sum of the level data the game loads, to tell whether a replay was made on the
/// same levels: every level file, the path set it names and that set's point files, found
/// and read as the play screen finds them (through the search paths, so whatever folder
/// the levels come from is what is summed). A file that is missing counts as missing.
class LevelDataFingerprint {
  public:
    /// "fnv1a64:" and sixteen hex digits.
    static std::string ofLoadedLevels();
};
