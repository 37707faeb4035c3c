#pragma once

#include <string>

struct CommandLine;

/// `tavo2 --replay FILE`: plays a replay back from its own start, on a scratch save folder
/// made for it and removed after (the player's saves are never opened). In a window the
/// player watches it; with --headless or --offscreen it is a check. Exit codes: 0 when it
/// played as recorded (or the player stopped it), 1 when it is refused (unreadable, damaged,
/// or made with other rules or level data), 3 when it diverged.
class ReplayPlayback {
  public:
    /// Exit code of a replay whose outcome differed from the recording.
    static constexpr int kDiverged = 3;

    /// Plays the replay the command line names on the assets at `assets`; the view the
    /// command line asks for is installed already (none for a window).
    static int run(const CommandLine& line, const std::string& assets);
};
