#pragma once

#include <memory>
#include <string>

#include "replay/ReplayRecorder.h"

struct CommandLine;
class AppDelegate;

/// `tavo2 --record FILE`: the session written as a replay. Begun once the assets, the save
/// folder and the host are set, ended after the game's last frame.
class ReplayRecording {
  public:
    /// Begins the replay of a game seeded with `seed`, on the command line's host answers
    /// and level shortcut; it listens from the end of the launch. `app` is told not to pause on a
    /// lost focus: the window's focus is no input a replay carries.
    ReplayRecording(const CommandLine& line, long seed, AppDelegate& app);
    ReplayRecording(const ReplayRecording&) = delete;
    ReplayRecording& operator=(const ReplayRecording&) = delete;
    /// The game has ended: writes the replay; false (and a message) when it cannot.
    bool finish();

  private:
    std::string _file;
    std::unique_ptr<ReplayRecorder> _recorder;
};
