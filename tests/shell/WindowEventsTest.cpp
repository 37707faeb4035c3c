#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>

#include "data/DataManager.h"
#include "engine/base/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerCustom.h"
#include "engine/platform/Director.h"
#include "engine/platform/SdlWindowView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "shell/AppDelegate.h"
#include "support/MenuFixture.h"

// The game in its own window (SDL's offscreen driver stands in for the display), run by its
// real frame loop, with window events arriving on chosen frames as the system would send them.
namespace {

engine::Director* director() {
    return engine::Director::getInstance();
}

engine::SdlWindowView* window() {
    return dynamic_cast<engine::SdlWindowView*>(director()->getOpenGLView());
}

void pushWindowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.windowID = window()->getWindowID();
    SDL_PushEvent(&event);
}

void pushKey(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

class WindowEventsTest : public MenuFixture {
  protected:
    WindowEventsTest() {
        // No view yet: the launch opens the game's own window, as on a desktop.
        director()->setOpenGLView(nullptr);
    }

    /// What to do on a frame, before that frame's events are read.
    std::map<std::uint64_t, std::function<void()>> onFrame;

    /// Runs the game's loop for at most `frames` frames; returns the frames it ran.
    std::uint64_t play(std::uint64_t frames) {
        director()->getScheduler()->schedule(
            [this](float) {
                auto step = onFrame.find(director()->getTotalFrames());
                if (step != onFrame.end()) step->second();
            },
            this, 0, engine::kRepeatForever, 0, false, "windowEvents");
        EXPECT_EQ(app.run({.realTime = false, .maxFrames = frames}), 0);
        director()->getScheduler()->unschedule("windowEvents", this);
        return director()->getTotalFrames();
    }

    /// The children of the running scene that belong to the exit panel.
    static int panelParts() {
        int parts = 0;
        if (engine::Scene* scene = director()->getRunningScene())
            for (engine::Node* child : scene->getChildren())
                parts += child->getGlobalZOrder() == 10000 ? 1 : 0;
        return parts;
    }

    AppDelegate app;
};

TEST_F(WindowEventsTest, TheCloseButtonShowsTheExitPanelAndASecondClosesAtOnce) {
    int partsAtFrame20 = -1;
    onFrame[10] = [] { pushWindowEvent(SDL_WINDOWEVENT_CLOSE); };
    onFrame[20] = [&] { partsAtFrame20 = panelParts(); };
    onFrame[100] = [] { pushWindowEvent(SDL_WINDOWEVENT_CLOSE); };
    std::uint64_t frames = play(500);
    ASSERT_NE(window(), nullptr) << "the launch opened no window";
    EXPECT_EQ(partsAtFrame20, 4) << "layer, spinner, icon and text";
    // The recording host does not close the app: the panel asks it once, the window stays.
    EXPECT_EQ(host->count("exitApp"), 1);
    EXPECT_FALSE(window()->isOpen());
    EXPECT_LE(frames, 102u) << "the second close did not close at once";
}

TEST_F(WindowEventsTest, MinimisingSendsTheGameToTheBackgroundAndSavesTheProgress) {
    onFrame[30] = [] {
        DataManager::setMyCoins(150);
        pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    };
    std::uint64_t frames = play(500);
    EXPECT_TRUE(app.isInBackground());
    EXPECT_FALSE(director()->isAnimating());
    // Without a display to bring it back, a stopped loop ends the run.
    EXPECT_LE(frames, 32u);
    EXPECT_NE(saves.read("season5.b").find("\"coins\":\"MTUw\""), std::string::npos);
}

TEST_F(WindowEventsTest, LosingTheFocusKeepsTheGameRunning) {
    onFrame[10] = [] { pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST); };
    EXPECT_EQ(play(60), 60u);
    EXPECT_FALSE(app.isInBackground());
    EXPECT_TRUE(window()->isOpen());
}

struct WindowSize {
    const char* name;
    int width, height;
};

void PrintTo(const WindowSize& size, std::ostream* out) {
    *out << size.name;
}

class WindowResizeTest : public WindowEventsTest,
                         public ::testing::WithParamInterface<WindowSize> {};

TEST_P(WindowResizeTest, KeepsTheDesignHeightAndTheGameRunning) {
    const WindowSize& size = GetParam();
    onFrame[10] = [&] {
        SDL_SetWindowSize(SDL_GetWindowFromID(window()->getWindowID()), size.width, size.height);
        pushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    };
    EXPECT_EQ(play(150), 150u);
    engine::Size frame = window()->getFrameSize();
    engine::Size visible = director()->getVisibleSize();
    EXPECT_EQ(frame, engine::Size(static_cast<float>(size.width), static_cast<float>(size.height)));
    EXPECT_FLOAT_EQ(visible.height, 1280);
    EXPECT_NEAR(visible.width, 1280.0f * size.width / size.height, 0.01f * visible.width);
    EXPECT_TRUE(std::isfinite(visible.width));
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowResizeTest,
                         ::testing::Values(WindowSize{"OnePixel", 1, 1},
                                           WindowSize{"Thin", 2, 1000},
                                           WindowSize{"Wide", 3000, 40},
                                           WindowSize{"Large", 2000, 3000}),
                         [](const auto& info) { return std::string(info.param.name); });

// A window minimised on some systems reports a drawing surface of no size at all.
TEST_F(WindowEventsTest, ASurfaceOfNoSizeKeepsTheLastVisibleSize) {
    engine::Size before;
    onFrame[10] = [&] {
        before = director()->getVisibleSize();
        window()->setFrameSize(0, 0);
    };
    EXPECT_EQ(play(60), 60u);
    EXPECT_EQ(director()->getVisibleSize(), before);
    EXPECT_GT(before.width, 0);
}

TEST_F(WindowEventsTest, F5LosesTheContextAndTheGameRebuildsIt) {
    int rebuilt = 0;
    onFrame[5] = [&rebuilt] {
        director()->getEventDispatcher()->addEventListenerWithFixedPriority(
            engine::EventListenerCustom::create(engine::Renderer::kEventRendererRecreated,
                                                [&rebuilt](engine::EventCustom*) { ++rebuilt; }),
            1);
        pushKey(SDLK_F5);
    };
    EXPECT_EQ(play(150), 150u);
    EXPECT_EQ(rebuilt, 1);
    EXPECT_TRUE(window()->isValid());
}

}  // namespace
