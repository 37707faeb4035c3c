#pragma once

#include <sys/types.h>

#include <string>

/// A virtual X display of its own (Xvfb, 1280 x 1024, 24 bits) for the life of the object,
/// so that the game's window is a real X window that other X clients can act on.
class XvfbDisplay {
  public:
    /// Starts the server and waits until it takes connections; fails the test when it
    /// cannot.
    XvfbDisplay();
    /// Stops the server.
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    /// The value for DISPLAY (":N"); empty when the server did not start.
    const std::string& name() const { return _name; }
    /// Runs the X client `command` (a shell command line) on this display, for at most ten
    /// seconds; true when it succeeded.
    bool run(const std::string& command) const;

  private:
    pid_t _pid = -1;
    std::string _name;
};
