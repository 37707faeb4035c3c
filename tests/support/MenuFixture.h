#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/platform/FrameDriver.h"
#include "engine/scene/Scene.h"
#include "shell/HostActivity.h"
#include "support/SoundLog.h"
#include "support/TempFolder.h"

/// A host that answers what the test sets and counts every call by method name.
class RecordingHost final : public HostActivity {
  public:
    int loadingMs = 2000;
    int giftCount = 0;
    /// Calls so far, by the host's method name.
    std::map<std::string, int> calls;

    /// How often `method` was called.
    int count(const std::string& method) const {
        auto it = calls.find(method);
        return it == calls.end() ? 0 : it->second;
    }

    std::optional<int> getLoadingTime() override { return note("getLoadingTime", loadingMs); }
    bool showLoadingAdvertise() override { return note("showLoadingAdvertise", true); }
    bool showAdvertise() override { return note("showAdvertise", true); }
    bool showBanner() override { return note("showBanner", true); }
    bool rateGame() override { return note("rateGame", true); }
    std::optional<int> getGiftCount() override { return note("getGiftCount", giftCount); }
    bool exitApp() override { return note("exitApp", true); }

  private:
    template <class T>
    T note(const std::string& method, T answer) {
        ++calls[method];
        return answer;
    }
};

/// The game as the launch leaves it, headless on a 720 x 1280 screen: the generated assets
/// with "res" searched, a fresh writable folder, no progress read yet, a recording host and
/// a silent sound log. Everything the menus keep in statics starts as in a new process.
class MenuFixture : public ::testing::Test {
  protected:
    MenuFixture();
    ~MenuFixture() override;

    /// Sets the game up as the constructor does; after `GameGlobals::resetAll`, a new game.
    void setUpGame();

    /// Writes save files as the game would after `change` ran on fresh progress, then
    /// forgets the progress again (a new process).
    void prepareSave(const std::function<void()>& change);
    /// Reads the progress and preloads the images, as the loading screen does.
    void loadProgress();
    /// Makes `scene` the running scene.
    void run(engine::Scene* scene);
    /// The running scene.
    engine::Scene* running() const;
    /// The layer of type `Layer` directly on `scene`, or null.
    template <class Layer>
    static Layer* layerOf(const engine::Scene* scene);
    /// The same on the running scene.
    template <class Layer>
    Layer* runningLayer() const {
        return layerOf<Layer>(running());
    }
    /// Steps frames until `done` holds, at most `limit`; returns how many it took, or -1.
    int stepUntil(const std::function<bool()>& done, int limit);
    /// Writes a plain `width` x `height` picture as `name` in the writable folder, which
    /// the progress puts in front of the assets.
    void writePicture(const std::string& name, int width, int height) const;
    /// `node`'s position in the world.
    static engine::Vec2 worldPosition(const engine::Node* node);

    TempFolder saves;
    engine::FrameDriver driver;
    RecordingHost* host = nullptr;
    SoundLog* sounds = nullptr;
};

template <class Layer>
Layer* MenuFixture::layerOf(const engine::Scene* scene) {
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<Layer*>(child)) return layer;
    return nullptr;
}
