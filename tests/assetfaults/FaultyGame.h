#pragma once

#include <memory>
#include <string>

#include "BrokenAssets.h"
#include "engine/platform/FrameDriver.h"
#include "engine/scene/Scene.h"
#include "support/LogCapture.h"

class AppDelegate;

/// The real game on a broken asset tree, from launch, drawn offscreen every frame (when GL is
/// there) with the real sound mixer on SDL's dummy device and the desktop host. Its log is
/// captured. Everything it leaves in the engine's caches and the game's statics goes with it.
class FaultyGame {
  public:
    explicit FaultyGame(const BrokenAssets& assets);
    ~FaultyGame();
    FaultyGame(const FaultyGame&) = delete;
    FaultyGame& operator=(const FaultyGame&) = delete;

    /// Launches as the phone does; false when the title did not settle within its time.
    bool reachTitle();
    /// Taps the title's start button; false when the level map did not settle.
    bool reachLevelMap();
    /// Taps the first level's icon; false when its play screen did not settle.
    bool reachPlay();
    /// Steps `frames` frames.
    void step(int frames) { _driver.step(frames); }
    /// Whether a settled screen with a layer of type `Layer` is running.
    template <class Layer>
    bool showing() const;
    /// The captured log.
    const LogCapture& log() const { return _log; }

  private:
    engine::Scene* running() const;
    bool settled() const;
    template <class Layer>
    bool stepUntilShowing();

    LogCapture _log;
    engine::FrameDriver _driver;
    std::unique_ptr<AppDelegate> _app;
};

template <class Layer>
bool FaultyGame::showing() const {
    engine::Scene* scene = running();
    if (!scene || !settled()) return false;
    for (engine::Node* child : scene->getChildren())
        if (dynamic_cast<Layer*>(child)) return true;
    return false;
}

template <class Layer>
bool FaultyGame::stepUntilShowing() {
    // The loading screen, a fade or a slide: a few seconds at most.
    for (int frame = 0; frame < 240; ++frame) {
        _driver.step();
        if (showing<Layer>()) return true;
    }
    return false;
}
