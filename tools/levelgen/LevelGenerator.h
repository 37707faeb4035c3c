#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "PathSetSource.h"
#include "engine/math/Vec2.h"

namespace levels {

/// Turns the readable level sources into the game's encoded level, path-set and point files
/// and the path pictures, all under the asset tree's "res" folder.
class LevelGenerator {
  public:
    /// What one run wrote.
    struct Summary {
        /// Level files written.
        int levels = 0;
        /// Path sets written, each with its picture.
        int pathSets = 0;
        /// Point files written.
        int paths = 0;
        /// Points in all of them.
        std::size_t points = 0;
    };

    /// Reads `sourceDir` (levels.json and paths/<number>.json) and writes everything into
    /// `resDir`. Throws std::runtime_error naming the source that cannot be used.
    static Summary generate(const std::filesystem::path& sourceDir,
                            const std::filesystem::path& resDir);
    /// Writes the path-set file, the point files and the picture of `set` into `resDir`;
    /// returns the points of each path as the game reads them.
    static std::vector<std::vector<engine::Vec2>> writePathSet(const PathSetSource& set,
                                                               const std::filesystem::path& resDir);
    /// Writes level file `number` (from 1) with the level's JSON text.
    static void writeLevel(int number, const std::string& json,
                           const std::filesystem::path& resDir);

  private:
    /// The path-set file's JSON text.
    static std::string pathSetFile(const PathSetSource& set);
    /// Writes `bytes` as `file`, making its folders.
    static void writeFile(const std::filesystem::path& file, std::string_view bytes);
};

}  // namespace levels
