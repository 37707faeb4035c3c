/*
 * Drives the title screen by taps, keys and frames, and checks the result in four places: the
 * nodes on the layer, the calls recorded by `host`, the sounds and music recorded by `sounds`, and
 * the files in `saves`. Whatever the screen reads while it is built, such as the gift count, saved
 * settings or replacement pictures, has to be in place before `show()`. The recorded lists keep
 * growing during a test, so a test clears them or counts on from the earlier entries.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/DataManager.h"
#include "engine/platform/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Transition.h"
#include "engine/ui/Button.h"
#include "menus/LevelSelectScene.h"
#include "menus/StartScene.h"
#include "shell/CallBack.h"
#include "support/MenuFixture.h"

namespace {

using Key = engine::EventKeyboard::KeyCode;

class StartSceneTest : public MenuFixture {
  protected:
    /// Builds the title screen and runs it; `title` is its layer.
    void show() {
        // `ASSERT_NE` can only stand in a function returning void, so the layer reaches the tests
        // through the member `title`.
        run(StartScene::createScene());
        title = runningLayer<StartScene>();
        ASSERT_NE(title, nullptr);
    }

    engine::Node* child(const char* name) const { return title->getChildByName(name); }
    engine::Node* giftButton() const { return child("gift_btn"); }
    // The label inside the gift button's bubble, or null unless the bubble has exactly one child
    // and that is a label. The gift button itself must exist.
    engine::Label* giftLabel() const {
        engine::Node* bubble = giftButton()->getChildByName("giftDlg");
        return bubble && bubble->getChildrenCount() == 1
                   ? dynamic_cast<engine::Label*>(bubble->getChildren()[0])
                   : nullptr;
    }
    // Taps where the child is on the screen at that moment; the child must exist.
    void tap(const char* name) { driver.tap(worldPosition(child(name))); }

    StartScene* title = nullptr;
};

TEST_F(StartSceneTest, TheElementsSitWhereTheScreenPutsThem) {
    show();
    ASSERT_EQ(title->getName(), "layer");
    struct Case {
        const char* name;
        engine::Vec2 position;
    };
    // 56 + 93.6 = 149.6, on a screen of 720 x 1280.
    const float switchY = 112 / 2 + 720 * 0.13f;
    const Case cases[] = {
        {"start_btn", {360, 640}},
        {"gift_btn", {120, 1280 - 120}},
        {"soundButton", {720 * 0.3f, switchY}},
        {"musicButton", {720 * 0.7f, switchY}},
    };
    for (const Case& c : cases) {
        ASSERT_NE(child(c.name), nullptr) << c.name;
        EXPECT_FLOAT_EQ(child(c.name)->getPositionX(), c.position.x) << c.name;
        EXPECT_FLOAT_EQ(child(c.name)->getPositionY(), c.position.y) << c.name;
    }
    engine::Node* bubble = giftButton()->getChildByName("giftDlg");
    ASSERT_NE(bubble, nullptr);
    // The bubble is a child of the gift button, so these are places within the button: 98.4 and
    // 129.6.
    EXPECT_FLOAT_EQ(bubble->getPositionX(), 120 * 0.82f);
    EXPECT_FLOAT_EQ(bubble->getPositionY(), 120 * 1.08f);
    EXPECT_FLOAT_EQ(bubble->getScale(), 1.2f);
    EXPECT_EQ(host->count("showBanner"), 1);
    // The whole list is compared, so the order counts: the music is stopped before the background
    // track starts.
    EXPECT_EQ(sounds->music, std::vector<std::string>({"stop", "play Audio/background.mp3"}));
}

// The button grows once from 0.3 to full size, then swings between 0.8 and 1.0. Each leg lasts 66
// frames, so every check falls on a turning point.
TEST_F(StartSceneTest, TheStartButtonPulses) {
    show();
    engine::Node* start = child("start_btn");
    EXPECT_FLOAT_EQ(start->getScale(), 0.3f);
    driver.step(66);
    EXPECT_FLOAT_EQ(start->getScale(), 1.0f);
    driver.step(66);
    EXPECT_FLOAT_EQ(start->getScale(), 0.8f);
    driver.step(66);
    EXPECT_FLOAT_EQ(start->getScale(), 1.0f);
}

TEST_F(StartSceneTest, TheGiftCountShowsInTheBubbleOrHidesTheButton) {
    struct Case {
        int count;
        bool shown;
        const char* text;
    };
    // A count of 0 still shows the button, while -1 hides it. The label is filled in either way,
    // so its text is checked for the hidden button too.
    for (const Case& c : {Case{0, true, "0"}, Case{12, true, "12"}, Case{-1, false, "-1"}}) {
        host->giftCount = c.count;
        show();
        EXPECT_EQ(giftButton()->isVisible(), c.shown) << c.count;
        ASSERT_NE(giftLabel(), nullptr);
        EXPECT_EQ(giftLabel()->getString(), c.text);
        // Clears the director before the next case builds a title of its own.
        engine::Director::getInstance()->reset();
    }
}

TEST_F(StartSceneTest, TheGiftCountIsAskedForEverySecond) {
    host->giftCount = -1;
    show();
    // Changed after the screen was built, so the button can only appear through a later request.
    host->giftCount = 3;
    // The second request comes on the 60th frame: nothing has changed after 59.
    driver.step(59);
    EXPECT_FALSE(giftButton()->isVisible());
    driver.step();
    EXPECT_TRUE(giftButton()->isVisible());
    EXPECT_EQ(giftLabel()->getString(), "3");
    // One request as the screen was built and one after 60 frames; 120 frames more bring two more,
    // hence 4 below.
    EXPECT_EQ(host->count("getGiftCount"), 2);
    driver.step(120);
    EXPECT_EQ(host->count("getGiftCount"), 4);
}

// The "off" pictures here differ in size from the "on" ones, so the button's size tells
// which one it shows.
TEST_F(StartSceneTest, TheSoundSwitchTwiceRestoresTheSettingAndThePicture) {
    // Written before `show()`, so that the screen finds this picture when it needs it.
    writePicture("button/sound_off.png", 90, 70);
    show();
    const engine::Size on = child("soundButton")->getContentSize();

    tap("soundButton");
    EXPECT_FALSE(DataManager::getSound());
    EXPECT_EQ(child("soundButton")->getContentSize(), engine::Size(90, 70));
    EXPECT_EQ(sounds->count("Audio/click.mp3"), 1) << "switching off is heard";

    tap("soundButton");
    EXPECT_TRUE(DataManager::getSound());
    EXPECT_EQ(child("soundButton")->getContentSize(), on);
    // The count runs on from the first tap, so it staying at 1 means the second tap made no click.
    // The click goes by the setting as it was before the tap.
    EXPECT_EQ(sounds->count("Audio/click.mp3"), 1) << "switching on is silent";
}

TEST_F(StartSceneTest, TheMusicSwitchStopsAndRestartsTheMusic) {
    writePicture("button/music_off.png", 80, 60);
    show();
    const engine::Size on = child("musicButton")->getContentSize();
    // Drops the "stop" and "play" of the screen's own start, leaving just what the taps cause.
    sounds->music.clear();

    tap("musicButton");
    EXPECT_FALSE(DataManager::getMusic());
    EXPECT_EQ(child("musicButton")->getContentSize(), engine::Size(80, 60));
    EXPECT_EQ(sounds->music, std::vector<std::string>({"stop"}));

    tap("musicButton");
    EXPECT_TRUE(DataManager::getMusic());
    EXPECT_EQ(child("musicButton")->getContentSize(), on);
    // The first "stop" is from switching off; switching on adds a "stop" and a "play", the same
    // pair as when the screen opens.
    EXPECT_EQ(sounds->music,
              std::vector<std::string>({"stop", "stop", "play Audio/background.mp3"}));
    // Both taps click here, as the sound setting stays on throughout.
    EXPECT_EQ(sounds->count("Audio/click.mp3"), 2);
}

TEST_F(StartSceneTest, TheSwitchesStartFromTheSavedSettings) {
    writePicture("button/sound_off.png", 90, 70);
    writePicture("button/music_off.png", 80, 60);
    // The settings must be in the save before the screen is built, since this test taps nothing:
    // the sizes show what the switches started from.
    prepareSave([] {
        DataManager::setSound(false);
        DataManager::setMusic(false);
    });
    show();
    EXPECT_EQ(child("soundButton")->getContentSize(), engine::Size(90, 70));
    EXPECT_EQ(child("musicButton")->getContentSize(), engine::Size(80, 60));
    // With music off the screen does not even ask for a "stop".
    EXPECT_TRUE(sounds->music.empty());
}

TEST_F(StartSceneTest, BackBackspaceAndEnterAskForTheExitPrompt) {
    show();
    for (Key key : {Key::KEY_BACK, Key::KEY_BACKSPACE, Key::KEY_ENTER}) {
        // Cleared for each key, so that every one must ask for the prompt by itself.
        host->calls.clear();
        driver.pressKey(key);
        EXPECT_EQ(host->count("rateGame"), 1) << static_cast<int>(key);
    }
    host->calls.clear();
    driver.pressKey(Key::KEY_A);
    driver.pressKey(Key::KEY_SPACE);
    // Other keys cause no host call of any kind, not just no prompt.
    EXPECT_TRUE(host->calls.empty());
}

TEST_F(StartSceneTest, TheStartButtonAsksForAnAdAndOpensTheLevelMap) {
    show();
    // The middle of the start button. It is tapped straight after `show()`, while the button is
    // still small from its pulse.
    driver.tap({360, 640});
    EXPECT_EQ(host->count("showAdvertise"), 1);
    EXPECT_EQ(sounds->count("Audio/click.mp3"), 1);
    // One frame is enough for the level map to be the running scene, with no transition scene in
    // between.
    driver.step();
    EXPECT_NE(runningLayer<LevelSelectScene>(), nullptr) << "not replaced without transition";
}

// A tab or an app closed on the title never leaves it: each switch is saved as it turns.
TEST_F(StartSceneTest, EachSwitchIsSavedAsItIsSwitched) {
    struct Case {
        const char* button;
        const char* off;
        const char* on;
    };
    const Case cases[] = {
        {"soundButton", "\"sound\":false", "\"sound\":true"},
        {"musicButton", "\"music\":false", "\"music\":true"},
    };
    show();
    for (const Case& c : cases) {
        tap(c.button);
        // The first tap has to create the file. In the second round it is already there, so the
        // text searched for below is what proves the save.
        ASSERT_TRUE(saves.exists("season5.b")) << c.button;
        EXPECT_NE(saves.read("season5.b").find(c.off), std::string::npos) << c.button;
        tap(c.button);
        EXPECT_NE(saves.read("season5.b").find(c.on), std::string::npos) << c.button;
    }
    EXPECT_EQ(runningLayer<StartScene>(), title) << "still on the title";
}

// What changed while the title showed is written as it is left.
TEST_F(StartSceneTest, LeavingTheScreenSavesTheSettings) {
    show();
    // Set directly and not by a tap, because a tap on the switch would save at once.
    DataManager::setSound(false);
    EXPECT_FALSE(saves.exists("season5.b")) << "saved before the screen was left";
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    // The scene is replaced on the next frame, and the save is expected by then.
    driver.step();
    EXPECT_NE(saves.read("season5.b").find("\"sound\":false"), std::string::npos);
}

// The save is written as the screen is left, not when the last reference to it goes: a
// screen still held somewhere (a transition, a test) has saved all the same.
TEST_F(StartSceneTest, TheScreenSavesAsItIsLeftEvenWhileItIsStillHeld) {
    show();
    DataManager::setSound(false);
    // This reference lasts to the end of the test, so the old scene is still alive when the file
    // is read.
    const engine::RefPtr<engine::Scene> held(engine::Director::getInstance()->getRunningScene());
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    driver.step();
    EXPECT_NE(saves.read("season5.b").find("\"sound\":false"), std::string::npos);
}

}  // namespace
