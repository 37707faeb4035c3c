#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/platform/Application.h"
#include "engine/platform/SdlWindowView.h"
#include "shell/FocusPause.h"

/// The game's application: sets the display up at launch, and pauses and resumes the game
/// when the app goes to the background and comes back.
class AppDelegate : public engine::Application {
  public:
    /// The four 32-bit parts of the key for encrypted compressed textures, part 0 first (a
    /// build setting: TAVO_TEXTURE_KEY).
    static const std::uint32_t kTextureKey[4];

    /// The narrowest and widest visible frames a desktop window gets (width / height); a
    /// window beyond them shows bars.
    static constexpr float kNarrowestAspect = 9.0f / 21.0f;
    static constexpr float kWidestAspect = 3.0f / 4.0f;

    ~AppDelegate() override;

    /// The window the launch opens when there is no view yet (by default "tavo-2",
    /// 360 x 640 points); set before `run`.
    void setWindowOptions(const engine::SdlWindowView::Options& options) { _window = options; }
    /// Whether losing that window's focus pauses the game (FocusPause; on by default).
    void setPauseOnFocusLoss(bool pause) { _focusPause.setEnabled(pause); }

    /// Whether the desktop's keys take their meanings (by default: with a window of its own).
    void setDesktopControls(bool on) { _desktopControls = on; }
    /// Fixes the visible width in design units whatever the window (0, the default: from the
    /// window's aspect within the limits).
    void setVisibleWidth(float width) { _visibleWidth = width; }
    /// Runs `opening` in place of the loading screen as the first scene (empty: the loading
    /// screen).
    void setOpening(std::function<void()> opening) { _opening = std::move(opening); }
    /// Called once the launch has set everything up and the first scene is made, before the
    /// first frame.
    void setOnLaunched(std::function<void()> launched) { _launched = std::move(launched); }

    /// Hands the engine the drawing-surface bit depths: RGBA 8 bits each, depth 24, stencil 8.
    void initGLContextAttrs() override;
    /// The launch: host loading time, view, design resolution, frame interval, texture key,
    /// search path, banner height, then the loading screen as the first scene.
    bool applicationDidFinishLaunching() override;
    /// Stops the frame loop, pauses the music and writes the progress: on a phone an app in
    /// the background may be killed without another word.
    void applicationDidEnterBackground() override;
    /// Restarts the frame loop and resumes the music (unless a lost focus still holds it).
    void applicationWillEnterForeground() override;

  private:
    engine::SdlWindowView::Options _window;
    FocusPause _focusPause;
    std::optional<bool> _desktopControls;
    float _visibleWidth = 0;
    std::function<void()> _opening;
    std::function<void()> _launched;
};
