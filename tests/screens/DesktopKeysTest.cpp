// The title screen and the level map in the desktop game's window: their keys, the wheel and
// a controller's buttons, pushed into SDL's queue.
#include <gtest/gtest.h>

#include <functional>

#include "data/DataManager.h"
#include "engine/platform/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"
#include "menus/LevelSelectScene.h"
#include "menus/StartScene.h"
#include "play/PlayScene.h"
#include "support/DesktopWindow.h"
#include "support/MenuFixture.h"

namespace {

// Input goes through the window's queue rather than straight to the scene, so each test covers the
// path from an SDL event to the screen's reaction. The show functions can be called again within
// one test; each puts a new screen in place of the running one.
class DesktopKeysTest : public MenuFixture {
  protected:
    // Frames as the main loop runs them: the window's events first, then a fixed step.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            // A key pushed before frames(1) is therefore seen by that same frame.
            window.poll();
            driver.step();
        }
    }

    void showTitle() {
        loadProgress();
        run(StartScene::createScene());
        // A screen already running gives way at the next frame.
        frames(1);
        // A failed ASSERT leaves just this helper; the test that called it goes on.
        ASSERT_NE(runningLayer<StartScene>(), nullptr);
    }

    // The map with levels up to `best` open and `current` chosen last.
    void showMap(int best, int current) {
        // The save has to be prepared before loadProgress(), and the map built after it, because
        // the map takes its open levels and its starting place from the progress.
        prepareSave([&] {
            DataManager::setBestLevel(best);
            DataManager::setCurrentLevel(current);
        });
        loadProgress();
        run(LevelSelectScene::createScene());
        frames(1);
        map = runningLayer<LevelSelectScene>();
        ASSERT_NE(map, nullptr);
    }

    int mapY() const { return static_cast<int>(map->getMap()->getPositionY()); }

    DesktopWindow window;
    LevelSelectScene* map = nullptr;
};

TEST_F(DesktopKeysTest, EnterAndSpaceStartFromTheTitleAndTheBackKeysStillAskToLeave) {
    struct Case {
        const char* what;
        std::function<void(DesktopWindow&)> press;
        bool starts;
    };
    const Case cases[] = {
        {"Enter", [](DesktopWindow& w) { w.tapKey(SDLK_RETURN); }, true},
        {"Space", [](DesktopWindow& w) { w.tapKey(SDLK_SPACE); }, true},
        {"Escape", [](DesktopWindow& w) { w.tapKey(SDLK_ESCAPE); }, false},
        {"Backspace", [](DesktopWindow& w) { w.tapKey(SDLK_BACKSPACE); }, false},
    };
    for (const Case& c : cases) {
        showTitle();
        // Drops the host calls made while the title came up or by the case before, so the counts
        // belong to this key.
        host->calls.clear();
        c.press(window);
        frames(2);
        // A start key is recognised by the map and no rateGame call, a back key by one such call
        // with the title still running.
        if (c.starts) {
            EXPECT_NE(runningLayer<LevelSelectScene>(), nullptr) << c.what;
            EXPECT_EQ(host->count("rateGame"), 0) << c.what;
        } else {
            EXPECT_NE(runningLayer<StartScene>(), nullptr) << c.what;
            EXPECT_EQ(host->count("rateGame"), 1) << c.what;
        }
    }
}

TEST_F(DesktopKeysTest, TheArrowsAndTheWheelScrollTheMap) {
    showMap(40, 0);
    // The map starts at its end at 0, which makes the first Down below a check of the limit.
    ASSERT_EQ(mapY(), 0);
    struct Step {
        const char* what;
        std::function<void(DesktopWindow&)> press;
        int y;
    };
    // Up shows the higher levels: the map goes down the screen.
    const Step steps[] = {
        {"Down at the first level", [](DesktopWindow& w) { w.tapKey(SDLK_DOWN); }, 0},
        {"Up", [](DesktopWindow& w) { w.tapKey(SDLK_UP); }, -300},
        {"Up again", [](DesktopWindow& w) { w.tapKey(SDLK_UP); }, -600},
        {"wheel up", [](DesktopWindow& w) { w.wheel(true); }, -900},
        {"wheel down", [](DesktopWindow& w) { w.wheel(false); }, -600},
        {"Down", [](DesktopWindow& w) { w.tapKey(SDLK_DOWN); }, -300},
    };
    // The steps build on each other: a key or a wheel notch moves the map by 300, so Up from -300
    // gives -600 and a wheel up then gives -900.
    for (const Step& s : steps) {
        s.press(window);
        frames(1);
        EXPECT_EQ(mapY(), s.y) << s.what;
    }
    EXPECT_NE(runningLayer<LevelSelectScene>(), nullptr);
}

TEST_F(DesktopKeysTest, EnterOnTheMapPlaysTheCurrentLevel) {
    showMap(10, 7);
    window.tapKey(SDLK_RETURN);
    // The icon's bounce, then the play scene.
    frames(15);
    EXPECT_EQ(DataManager::getCurrentLevel(), 7);
    EXPECT_NE(runningLayer<PlayScene>(), nullptr);
}

TEST_F(DesktopKeysTest, EscapeAndTheControllersBSlideFromTheMapBackToTheTitle) {
    showMap(3, 0);
    window.tapKey(SDLK_ESCAPE);
    frames(1);
    EXPECT_NE(dynamic_cast<engine::TransitionSlideInL*>(running()), nullptr);

    // A fresh map, since the first one is already sliding away.
    showMap(3, 0);
    ASSERT_TRUE(window.plugController()) << SDL_GetError();
    window.padButton(SDL_CONTROLLER_BUTTON_B, true);
    frames(1);
    window.padButton(SDL_CONTROLLER_BUTTON_B, false);
    frames(1);
    EXPECT_NE(dynamic_cast<engine::TransitionSlideInL*>(running()), nullptr);
}

TEST_F(DesktopKeysTest, OtherScreensKeysDoNothingOnTheTitleAndTheMap) {
    const SDL_Keycode others[] = {SDLK_r, SDLK_b, SDLK_TAB, SDLK_q, SDLK_LEFT, SDLK_p};
    showTitle();
    for (SDL_Keycode key : others)
        window.tapKey(key);
    window.wheel(true);
    frames(2);
    EXPECT_NE(runningLayer<StartScene>(), nullptr);
    EXPECT_EQ(host->count("rateGame"), 0);
    EXPECT_EQ(host->count("showAdvertise"), 0);

    showMap(40, 20);
    // Level 20 puts the map between its ends, where a scroll either way would show.
    const int y = mapY();
    for (SDL_Keycode key : others)
        window.tapKey(key);
    // Space is not among the shared keys because it starts the game from the title; on the map it
    // must do nothing.
    window.tapKey(SDLK_SPACE);
    frames(2);
    // Comparing the pointer also catches a map that was rebuilt.
    EXPECT_EQ(runningLayer<LevelSelectScene>(), map);
    EXPECT_EQ(mapY(), y);
    EXPECT_EQ(DataManager::getCurrentLevel(), 20);
    EXPECT_EQ(sounds->count("Audio/click.mp3"), 0);
}

}  // namespace
