#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerCustom.h"
#include "engine/platform/Director.h"
#include "engine/platform/SdlWindowView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "play/PlayScene.h"
#include "shell/DesktopHost.h"
#include "shell/Tool.h"
#include "support/WindowInput.h"
#include "support/WindowedGameFixture.h"

// The game in its own window (SDL's offscreen driver stands in for the display), run by its
// real frame loop, with window events arriving on chosen frames as the system would send them.
namespace {

engine::Director* director() {
    return engine::Director::getInstance();
}

using WindowInput::pushKey;
using WindowInput::pushSystemClose;
using WindowInput::pushWindowEvent;

using WindowEventsTest = WindowedGameFixture;

TEST_F(WindowEventsTest, TheCloseButtonShowsTheExitPanelAndASecondClosesAtOnce) {
    int partsAtFrame20 = -1;
    onFrame[10] = [] { pushWindowEvent(SDL_WINDOWEVENT_CLOSE); };
    onFrame[20] = [&] { partsAtFrame20 = exitPanelParts(); };
    onFrame[100] = [] { pushWindowEvent(SDL_WINDOWEVENT_CLOSE); };
    std::uint64_t frames = play(500);
    ASSERT_NE(window(), nullptr) << "the launch opened no window";
    EXPECT_EQ(partsAtFrame20, 4) << "layer, spinner, icon and text";
    // The recording host does not close the app: the panel asks it once, the window stays.
    EXPECT_EQ(host->count("exitApp"), 1);
    EXPECT_FALSE(window()->isOpen());
    EXPECT_LE(frames, 102u) << "the second close did not close at once";
}

TEST_F(WindowEventsTest, OneCloseAsTheSystemSendsItShowsTheExitPanelOnce) {
    int partsAtFrame20 = -1;
    onFrame[10] = [] { pushSystemClose(); };
    onFrame[20] = [&] { partsAtFrame20 = exitPanelParts(); };
    EXPECT_EQ(play(200), 200u) << "the quit that follows the close closed the window";
    EXPECT_EQ(partsAtFrame20, 4);
    EXPECT_EQ(host->count("exitApp"), 1);
    EXPECT_TRUE(window()->isOpen());
}

TEST_F(WindowEventsTest, ASecondCloseAsTheSystemSendsItQuitsAtOnce) {
    onFrame[10] = [] { pushSystemClose(); };
    onFrame[100] = [] { pushSystemClose(); };
    std::uint64_t frames = play(500);
    EXPECT_FALSE(window()->isOpen());
    EXPECT_LE(frames, 102u);
}

// On the desktop the host's exit ends the game: the panel shows, then the loop ends cleanly.
TEST_F(WindowEventsTest, OneCloseOnTheDesktopSaysGoodbyeThenEndsWithTheProgressSaved) {
    Tool::setHost(std::make_unique<DesktopHost>(0, 0));
    host = nullptr;
    int partsAtFrame40 = -1;
    onFrame[30] = [] {
        DataManager::setMyCoins(150);
        pushSystemClose();
    };
    onFrame[40] = [&] { partsAtFrame40 = exitPanelParts(); };
    std::uint64_t frames = play(1000);  // checks that the loop returned 0
    EXPECT_EQ(partsAtFrame40, 4);
    EXPECT_TRUE(director()->isEnded());
    // The panel's 0.8 seconds, then the exit.
    EXPECT_GE(frames, 30u + 48u);
    EXPECT_LE(frames, 30u + 60u);
    // What the program does when its loop has returned.
    director()->reset();
    DataManager::saveData();
    EXPECT_NE(saves.read("season5.b").find("\"coins\":\"MTUw\""), std::string::npos);
}

// Some window managers map a window again without telling SDL it was restored or shown.
TEST_F(WindowEventsTest, AWindowExposedAgainAfterMinimisingDrawsWithoutTheFocus) {
    onFrame[30] = [] {
        pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
        pushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    };
    EXPECT_EQ(play(100), 100u) << "the loop stayed stopped";
    EXPECT_FALSE(app.isInBackground());
    EXPECT_TRUE(director()->isAnimating());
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

// Outside a level only the music pauses, and it comes back with the focus.
TEST_F(WindowEventsTest, LosingTheFocusKeepsTheGameRunningAndPausesTheMusic) {
    std::string musicAway, musicBack;
    onFrame[10] = [] { pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST); };
    onFrame[20] = [&] {
        musicAway = sounds->music.empty() ? "" : sounds->music.back();
        pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    };
    onFrame[30] = [&] { musicBack = sounds->music.empty() ? "" : sounds->music.back(); };
    EXPECT_EQ(play(60), 60u);
    EXPECT_FALSE(app.isInBackground());
    EXPECT_TRUE(window()->isOpen());
    EXPECT_EQ(musicAway, "pause");
    EXPECT_EQ(musicBack, "resume");
}

struct FocusCase {
    const char* name;
    std::vector<Uint8> events;  // what the system sends when the player leaves
    bool pauseOnFocusLoss;
    int panels;         // pause panels up afterwards
    bool stopsTheLoop;  // minimised: the loop stops (and the test ends there)
};

void PrintTo(const FocusCase& focus, std::ostream* out) {
    *out << focus.name;
}

class FocusLossTest : public WindowEventsTest, public ::testing::WithParamInterface<FocusCase> {
  protected:
    static int pausePanels() {
        int panels = 0;
        for (engine::Node* child : director()->getRunningScene()->getChildren()) {
            auto* layer = dynamic_cast<engine::LayerColor*>(child);
            panels += layer && layer->getColor() == engine::Color3B{100, 100, 100} ? 1 : 0;
        }
        return panels;
    }
};

// The sound log goes with the loop's end: what the music did is read while it runs.
TEST_P(FocusLossTest, DuringALevelOpensThePausePanelOnceAndItStaysUntilResumed) {
    const FocusCase& focus = GetParam();
    app.setPauseOnFocusLoss(focus.pauseOnFocusLoss);
    host->loadingMs = 0;
    int panelsBack = -1;
    std::string musicFirst, musicBack, musicResumed;
    onFrame[60] = [] { director()->replaceScene(PlayScene::createScene()); };
    onFrame[100] = [&] {
        for (Uint8 event : focus.events)
            pushWindowEvent(event);
    };
    onFrame[105] = [&] { musicFirst = sounds->music.empty() ? "" : sounds->music.back(); };
    onFrame[110] = [] {
        // Leaving once more, and coming back.
        pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    };
    onFrame[120] = [&] {
        panelsBack = pausePanels();
        musicBack = sounds->music.empty() ? "" : sounds->music.back();
        playScene->doResumeGame();
        musicResumed = sounds->music.empty() ? "" : sounds->music.back();
    };
    std::uint64_t frames = play(200);
    ASSERT_NE(playScene, nullptr);
    if (focus.stopsTheLoop) {
        // Minimised, the loop stops at once (nothing brings the window back here).
        EXPECT_LE(frames, 102u);
        EXPECT_EQ(pausePanels(), focus.panels);
        EXPECT_EQ(playScene->pauseDepth, focus.panels);
        return;
    }
    EXPECT_EQ(panelsBack, focus.panels) << "coming back closed the panel, or a second opened";
    if (focus.panels > 0) {
        EXPECT_EQ(musicFirst, "pause") << "the music came back under the panel";
        EXPECT_EQ(musicBack, "pause") << "the music came back under the panel";
        EXPECT_EQ(musicResumed, "resume");
    }
    EXPECT_EQ(pausePanels(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Leaving, FocusLossTest,
    ::testing::Values(
        FocusCase{"AnotherWindow", {SDL_WINDOWEVENT_FOCUS_LOST}, true, 1, false},
        FocusCase{
            "Minimised", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}, true, 1, true},
        FocusCase{"MinimisedFirst",
                  {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST},
                  true,
                  1,
                  true},
        FocusCase{"MinimisedAndBack",
                  {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
                   SDL_WINDOWEVENT_FOCUS_GAINED},
                  true,
                  1,
                  false},
        FocusCase{"SettingOff", {SDL_WINDOWEVENT_FOCUS_LOST}, false, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct WindowSize {
    const char* name;
    int width, height;
};

void PrintTo(const WindowSize& size, std::ostream* out) {
    *out << size.name;
}

class WindowResizeTest : public WindowEventsTest,
                         public ::testing::WithParamInterface<WindowSize> {};

// Screens are laid out once for the visible size: a resize shows the same frame, scaled to fit.
TEST_P(WindowResizeTest, KeepsTheVisibleSizeAndFitsTheFrameInside) {
    const WindowSize& size = GetParam();
    engine::Size before;
    onFrame[10] = [&] {
        before = director()->getVisibleSize();
        SDL_SetWindowSize(SDL_GetWindowFromID(window()->getWindowID()), size.width, size.height);
    };
    EXPECT_EQ(play(150), 150u);
    engine::Size frame = window()->getFrameSize();
    EXPECT_EQ(frame, engine::Size(static_cast<float>(size.width), static_cast<float>(size.height)));
    EXPECT_EQ(director()->getVisibleSize(), before);
    EXPECT_EQ(before, engine::Size(720, 1280));
    engine::Rect viewport = window()->getViewport();
    EXPECT_GE(viewport.getMinX(), 0);
    EXPECT_GE(viewport.getMinY(), 0);
    EXPECT_LE(viewport.getMaxX(), frame.width);
    EXPECT_LE(viewport.getMaxY(), frame.height);
    // It fills the window one way at least.
    EXPECT_TRUE(viewport.size.width == frame.width || viewport.size.height == frame.height);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, WindowResizeTest,
    ::testing::Values(WindowSize{"OnePixel", 1, 1}, WindowSize{"Thin", 2, 1000},
                      WindowSize{"Wide", 3000, 40}, WindowSize{"Large", 2000, 3000},
                      WindowSize{"Square", 400, 400}, WindowSize{"Landscape", 1600, 900}),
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
