#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "PathSetSource.h"
#include "PointFileWriter.h"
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

    /// The whole of `file`; throws std::runtime_error when it cannot be read.
    static std::string readText(const std::filesystem::path& file);
    /// The path-set sources in `folder`, by number: "<number>.json"; throws on another name.
    static std::map<int, std::filesystem::path> pathSetFiles(const std::filesystem::path& folder);
    /// Whether `name` stays inside the folder it is taken relative to (no root, no "..").
    static bool isInsideName(const std::filesystem::path& name);
    /// Reads the point files the paths of `set` name, from `folder` (the set's own folder).
    /// Throws SourceFault for a name outside that folder or a file that cannot be read.
    static void readPointFiles(PathSetSource& set, const std::filesystem::path& folder);

    /// A path given as a point file: its lines as the game's reader takes them ("\r\n"
    /// between them, whatever the file's own line breaks) and the points it reads. Throws
    /// std::runtime_error for a file the reader would turn down or only partly read.
    static PointFile pointFileOf(const PathShape& shape);

  private:
    /// The path-set file's JSON text.
    static std::string pathSetFile(const PathSetSource& set);
    /// Writes `bytes` as `file`, making its folders.
    static void writeFile(const std::filesystem::path& file, std::string_view bytes);
};

}  // namespace levels
