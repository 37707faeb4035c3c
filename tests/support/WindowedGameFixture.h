#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "engine/platform/SdlWindowView.h"
#include "shell/AppDelegate.h"
#include "support/MenuFixture.h"

/// The game launched in its own window, as on a desktop (SDL's offscreen driver stands in for
/// the display), and run by its real frame loop, with what the test does on chosen frames
/// (WindowInput pushes the system's events).
class WindowedGameFixture : public MenuFixture {
  public:
    /// The launch's window, or null before the launch opened it.
    static engine::SdlWindowView* window();

  protected:
    /// No view yet: the launch opens the game's own window.
    WindowedGameFixture();

    /// Runs the game's loop for at most `frames` frames, keeping each drawn frame's pixels
    /// when `keepFrames`; checks that the loop returns 0 and returns the frames it ran.
    std::uint64_t play(std::uint64_t frames, bool keepFrames = false);
    /// The children of the running scene that belong to the exit panel.
    static int exitPanelParts();

    /// What to do on a frame, before that frame's events are read.
    std::map<std::uint64_t, std::function<void()>> onFrame;
    AppDelegate app;

  private:
    bool _pinned = false;
};
