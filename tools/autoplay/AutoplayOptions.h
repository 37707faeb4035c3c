#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Skill.h"

/// The options of the `autoplay` command line.
struct AutoplayOptions {
    std::string assetsDir;  ///< the asset root (the folder holding "res")
    int firstLevel = 1;     ///< the levels played, 1 to 70, inclusive
    int lastLevel = 1;
    long firstSeed = 1;         ///< the seeds played: firstSeed, firstSeed + 1, ...
    int seeds = 1;              ///< how many seeds per level and skill
    std::vector<Skill> skills;  ///< the settings played, each on every level and seed
    int frameLimit = 0;         ///< frames after which an unfinished level is given up
    int jobs = 1;               ///< processes playing side by side
    std::string table;          ///< where to write the balance table; empty: none
    std::string record;         ///< the folder the games are written into as replays; empty: none
    std::string packDir;  ///< a built level pack played in place of the 70 levels; empty: none
    bool help = false;    ///< print the usage and stop

    /// Frames of play given to a level by default: an hour of play.
    static constexpr int kDefaultFrameLimit = 60 * 60 * 60;

    /// Reads `args` (without the program name). On a bad option, returns nothing and puts a
    /// message for the user into `error`.
    static std::optional<AutoplayOptions> parse(const std::vector<std::string>& args,
                                                std::string& error);
    /// The usage text listing every option.
    static std::string usage();
};
