#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "JsonLines.h"
#include "PathSetSource.h"

namespace levels {

/// A level pack as its author writes it: a folder with "pack.json" (the pack's name and its
/// level documents in play order), the level documents, the path sets under "paths/" and,
/// optionally, hand-drawn path pictures under "pictures/".
struct PackSource {
    /// A pack holds at least one level and at most the map's seventy.
    static constexpr int kMaxLevels = 70;
    /// The name is shown to players and names the pack's progress folder: a short title.
    static constexpr std::size_t kMaxNameLength = 60;

    /// One level document.
    struct Level {
        /// Its file, relative to the pack's folder.
        std::string file;
        /// The path set it is played on.
        int pathSet = 0;
        /// The level file's JSON text as the game reads it.
        std::string json;
        /// Where each of its values lies.
        JsonLines lines;
    };
    /// One path set.
    struct Set {
        /// Its file, relative to the pack's folder.
        std::string file;
        /// What it says.
        PathSetSource source;
        /// Where each of its values lies.
        JsonLines lines;
    };

    /// The pack's folder.
    std::filesystem::path folder;
    /// The pack's name.
    std::string name;
    /// The levels in play order.
    std::vector<Level> levels;
    /// The path sets, by number.
    std::map<int, Set> sets;

    /// Reads the pack in `folder`. Every fault found is added to `faults` as
    /// "FILE:LINE: what is wrong", FILE relative to the folder; a pack with faults cannot be
    /// built.
    static PackSource read(const std::filesystem::path& folder, std::vector<std::string>& faults);
    /// "FILE:LINE: " for the value at `pointer` of `lines`.
    static std::string at(const std::string& file, const JsonLines& lines,
                          const std::string& pointer);
    /// A fault of the game's check of a level document (which counts tasks from 0), as
    /// "FILE:LINE: fault" at the line it is about.
    static std::string levelFault(const Level& level, const std::string& fault);
    /// The file name of path set `number` within a pack.
    static std::string setFile(int number);
};

}  // namespace levels
