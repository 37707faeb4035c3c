#pragma once

#include <string>

/// Where the game's assets are. In this order: the folder the command line names; the tree
/// the build generated beside the program (build/<preset>/assets next to
/// build/<preset>/desktop/tavo2); the installed share/tavo2 of the prefix the program sits
/// in (<prefix>/bin/tavo2 or <prefix>/games/tavo2), found from the program's own location so
/// that a moved prefix still works. The choice is written to the debug log.
class AssetRoot {
  public:
    AssetRoot() = delete;

    /// The asset root for this program: `fromCommandLine` when it is not empty, otherwise
    /// the first of the program's own candidates that holds a "res" folder (the installed
    /// one when none does, so a message about it names the usual place).
    static std::string find(const std::string& fromCommandLine);
    /// The same for a program in `programFolder`.
    static std::string find(const std::string& fromCommandLine, const std::string& programFolder);
};
