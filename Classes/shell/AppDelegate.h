#pragma once

#include <cstdint>

#include "engine/platform/Application.h"

/// The game's application: sets the display up at launch, and pauses and resumes the game
/// when the app goes to the background and comes back.
class AppDelegate : public engine::Application {
  public:
    /// The four 32-bit parts of the key for encrypted compressed textures, part 0 first (a
    /// build setting: TAVO_TEXTURE_KEY).
    static const std::uint32_t kTextureKey[4];

    ~AppDelegate() override;

    /// Hands the engine the drawing-surface bit depths: RGBA 8 bits each, depth 24, stencil 8.
    void initGLContextAttrs() override;
    /// The launch: host loading time, view, design resolution, frame interval, texture key,
    /// search path, banner height, then the loading screen as the first scene.
    bool applicationDidFinishLaunching() override;
    /// Stops the frame loop, pauses the music and writes the progress: on a phone an app in
    /// the background may be killed without another word.
    void applicationDidEnterBackground() override;
    /// Restarts the frame loop and resumes the music.
    void applicationWillEnterForeground() override;
};
