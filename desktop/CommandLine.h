#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// The options of the `tavo2` command line.
struct CommandLine {
    std::string dataDir;       ///< where the six save files live; empty: the per-user folder
    std::string assetsDir;     ///< the asset root; empty: the built or installed assets
    std::optional<long> seed;  ///< seed for lrand48; none: from the clock
    bool offscreen = false;    ///< draw into an offscreen buffer, no window
    bool headless = false;     ///< no drawing at all
    std::uint64_t frames = 0;  ///< quit after this many frames (0: never)
    std::string screenshot;    ///< with frames: write the last frame as a PNG here
    int loadingMs = 2000;      ///< the desktop host's loading time
    int giftCount = -1;        ///< the desktop host's gift count; -1 (the default) hides the button
    int level = 0;             ///< open this level (1 to 70) right after loading; 0: none
    std::string levelsDir;     ///< a built level pack played in place of the 70 levels; "": none
    int windowWidth = 0;       ///< the window's size in points; 0: as the player left it
    int windowHeight = 0;
    bool fullscreen = false;  ///< open fullscreen, whatever the player left
    std::string record;       ///< write a replay of the session here; empty: none
    std::string replay;       ///< play this replay back instead of a game; empty: none
    bool help = false;        ///< print the usage and stop
    bool version = false;     ///< print the version and stop

    /// Reads `args` (without the program name). On a bad option, returns nothing and puts a
    /// message for the user into `error`.
    static std::optional<CommandLine> parse(const std::vector<std::string>& args,
                                            std::string& error);
    /// The usage text listing every option.
    static std::string usage();
    /// "tavo2 " and the version, with the git commit when built from a checkout; one line.
    static std::string versionText();
};
