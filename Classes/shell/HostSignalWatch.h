#pragma once

#include <csignal>

/// Turns a termination signal (SIGTERM, or SIGINT from a terminal) into the same exit as the
/// host's cppExit. The handler only counts the signal in a lock-free counter; the main thread
/// looks at it once per frame (a function on the director's scheduler, key "exitSignal") and,
/// while the frame loop is stopped, on every turn of the application's loop, so that nothing
/// touches the scene from the handler and a minimised game still hears the signal. The first
/// signal shows the exit panel (`Tool::requestExit`) when the game can be seen; when it
/// cannot, nobody would see the panel, and the game exits at once (`Tool::exitGame`; what is
/// unsaved is written on the way out). A second signal exits at once too. One watch at a time.
class HostSignalWatch {
  public:
    /// Installs the handler and starts looking at the counter every frame (on the director's
    /// scheduler of the moment) and while the current application's loop is stopped.
    HostSignalWatch();
    /// Puts the earlier handlers back and stops looking.
    ~HostSignalWatch();
    HostSignalWatch(const HostSignalWatch&) = delete;
    HostSignalWatch& operator=(const HostSignalWatch&) = delete;

  private:
    /// Acts on the signals counted so far; `seen` tells whether the game can be seen.
    void act(bool seen);

    struct sigaction _previousTerm {};
    struct sigaction _previousInt {};
    bool _panelAsked = false;
    bool _exitAsked = false;
};
