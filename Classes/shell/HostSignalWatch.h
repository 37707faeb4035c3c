#pragma once

#include <csignal>

/// Turns a termination signal (SIGTERM) into the same exit as the host's cppExit: the exit
/// panel, then the exit. The handler only sets a lock-free flag; a function scheduled on the
/// director's scheduler (key "exitSignal") looks at it once per frame and then calls
/// `Tool::requestExit`, so nothing touches the scene from the handler. One watch at a time.
class HostSignalWatch {
  public:
    /// Installs the handler and starts looking at the flag every frame (on the director's
    /// scheduler of the moment).
    HostSignalWatch();
    /// Puts the earlier handler back and stops looking.
    ~HostSignalWatch();
    HostSignalWatch(const HostSignalWatch&) = delete;
    HostSignalWatch& operator=(const HostSignalWatch&) = delete;

  private:
    struct sigaction _previous {};
};
