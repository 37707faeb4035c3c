// The play field on the desktop: the pointer aims without a press, a click fires and is kept a
// moment when the cannon cannot fire yet, and every key and controller button of the desktop
// table does its action. Input goes into SDL's queue and through the game's own window.
#include <cmath>
#include <functional>
#include <string>

#include "PlayFixture.h"
#include "chain/Ball.h"
#include "data/DataManager.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "menus/HelpOverlay.h"
#include "menus/LevelSelectScene.h"
#include "shooter/Cannon.h"
#include "support/DesktopWindow.h"

namespace {

constexpr const char* kShootSound = "Audio/shoot.mp3";
constexpr const char* kSwapSound = "Audio/changebubble.mp3";
// A quarter of a second in fixed steps: how long a click is kept.
constexpr int kQuarterSecond = 15;

// The barrel's angle towards `point` from `base`: degrees from straight up, clockwise.
float degreesTowards(engine::Vec2 base, engine::Vec2 point) {
    return std::atan2(point.x - base.x, point.y - base.y) * 180.0f / 3.14159265f;
}

// The play scene in the desktop game's window.
class DesktopWindowTest : public PlayTest {
  protected:
    // Frames as the main loop runs them: the window's events first, then a fixed step.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            window.poll();
            step();
        }
    }

    DesktopWindow window;
};

class DesktopPlayTest : public DesktopWindowTest {
  protected:
    // The snake level with two balls that stay at their paths' starts, far from every shot
    // here; the listeners are up and the cannon's entrance spin (to 1.5 s) is over.
    void SetUp() override {
        ASSERT_TRUE(window.isValid());
        writeLevel(kSnakeSet, {task(2, 0, 1)});
        ASSERT_NE(play(), nullptr);
        frames(100);
        cannon = scene->cannon;
        ASSERT_NE(cannon->getReadyBall(), nullptr);
    }

    // Runs frames until the shot `ball` has left; returns how many, -1 after `limit`.
    int framesUntilGone(const engine::RefPtr<Ball>& ball, int limit) {
        for (int taken = 1; taken <= limit; ++taken) {
            frames(1);
            if (!ball->getParent()) return taken;
        }
        return -1;
    }

    engine::RefPtr<Ball> flying() const { return engine::RefPtr<Ball>(scene->flyingBall); }

    Cannon* cannon = nullptr;
};

TEST_F(DesktopPlayTest, ThePointerTurnsTheBarrelWithoutAPress) {
    const engine::Vec2 points[] = {{360, 900}, {460, 370}, {260, 370},  {560, 270},
                                   {160, 270}, {460, 170}, {600, 1080}, {20, 1200}};
    for (const engine::Vec2& point : points) {
        window.moveTo(point);
        frames(1);
        EXPECT_NEAR(cannon->getBarrelRotation(), degreesTowards(kBase, point), 1e-2)
            << point.x << "," << point.y;
    }
    EXPECT_EQ(scene->flyingBall, nullptr);
    EXPECT_EQ(effectCount(kShootSound), 0);
}

TEST_F(DesktopPlayTest, PressDragAndReleaseStillAimAndFire) {
    window.button(SDL_BUTTON_LEFT, {360, 900}, true);
    window.moveTo({460, 370});
    frames(1);
    EXPECT_NEAR(cannon->getBarrelRotation(), 45, 1e-2);
    EXPECT_EQ(scene->flyingBall, nullptr);
    window.button(SDL_BUTTON_LEFT, {560, 470}, false);
    frames(1);
    ASSERT_NE(scene->flyingBall, nullptr);
    EXPECT_NEAR(cannon->getBarrelRotation(), 45, 1e-2);
    EXPECT_EQ(effectCount(kShootSound), 1);
}

TEST_F(DesktopPlayTest, AClickDuringAFlightFiresOnceTheMomentTheFlightEnds) {
    // Straight down: the shot is off the screen in a few frames.
    window.click({360, 100});
    frames(1);
    const engine::RefPtr<Ball> first = flying();
    ASSERT_NE(first, nullptr);

    window.click({560, 470});
    int flightLeft = 0;
    for (; flightLeft < kQuarterSecond && first->getParent(); ++flightLeft) {
        EXPECT_EQ(effectCount(kShootSound), 1) << "fired while the first shot flew";
        frames(1);
    }
    ASSERT_FALSE(first->getParent()) << "the first flight outlasted the kept click";
    // In the frame the first shot left, the kept click fired, aimed where it was clicked.
    EXPECT_EQ(effectCount(kShootSound), 2);
    ASSERT_NE(scene->flyingBall, nullptr);
    EXPECT_NEAR(cannon->getBarrelRotation(), 45, 1e-2);
    const engine::Vec2 toClick =
        (engine::Vec2(560, 470) - scene->flyingBall->getPosition()).getNormalized();
    EXPECT_NEAR(scene->flyingBall->getMoveVector().x, toClick.x, 0.05f);
    EXPECT_NEAR(scene->flyingBall->getMoveVector().y, toClick.y, 0.05f);

    frames(120);
    EXPECT_EQ(effectCount(kShootSound), 2) << "the kept click fired twice";
}

TEST_F(DesktopPlayTest, AClickIsKeptForAQuarterOfASecondAndNoLonger) {
    // Straight up between the two chains: a long flight, the same every time.
    const engine::Vec2 up{360, 1270};
    window.click(up);
    frames(1);
    const int flight = framesUntilGone(flying(), 120);
    ASSERT_GT(flight, kQuarterSecond + 1) << "the flight is too short to tell";
    frames(1);

    struct Case {
        int stepsBeforeTheEnd;
        bool fires;
    };
    const Case cases[] = {{kQuarterSecond + 1, false}, {kQuarterSecond, true}};
    for (const Case& c : cases) {
        const int shotsBefore = effectCount(kShootSound);
        window.click(up);
        frames(1);
        const engine::RefPtr<Ball> shot = flying();
        ASSERT_NE(shot, nullptr);
        // The click comes with the frame that is `stepsBeforeTheEnd` steps from the end.
        frames(flight - c.stepsBeforeTheEnd);
        window.click({560, 470});
        ASSERT_EQ(framesUntilGone(shot, 120), c.stepsBeforeTheEnd);
        EXPECT_EQ(effectCount(kShootSound), shotsBefore + (c.fires ? 2 : 1))
            << "clicked " << c.stepsBeforeTheEnd << " steps before the flight ended";
        frames(60);
        EXPECT_EQ(effectCount(kShootSound), shotsBefore + (c.fires ? 2 : 1));
        ASSERT_EQ(scene->flyingBall, nullptr);
    }
}

TEST_F(DesktopPlayTest, AFingerReleaseDuringAFlightIsNotKept) {
    window.click({360, 100});
    frames(1);
    ASSERT_NE(scene->flyingBall, nullptr);
    // A finger, as on a phone: its release while the ball flies does nothing, then or later.
    driver.tap({560, 470}, 1);
    frames(60);
    EXPECT_EQ(effectCount(kShootSound), 1);
}

// --- The table of keys and buttons ---

// One key or button the desktop table lists, pressed as the player would.
struct Press {
    const char* name;
    std::function<void(DesktopWindow&, bool down)> press;
};

Press keyPress(const char* name, SDL_Keycode key) {
    return {name, [key](DesktopWindow& w, bool down) { w.key(key, down); }};
}
Press mousePress(const char* name, Uint8 button) {
    return {name, [button](DesktopWindow& w, bool down) { w.button(button, {600, 900}, down); }};
}
Press padPress(const char* name, SDL_GameControllerButton button) {
    return {name, [button](DesktopWindow& w, bool down) { w.padButton(button, down); }};
}

enum class Effect { FIRE, SWAP, OTHER_BASE, BOMB, PAUSE, HELP, TURN_LEFT, TURN_RIGHT };

struct TableCase {
    Press input;
    Effect effect;
    bool needsController = false;
};

void PrintTo(const TableCase& c, std::ostream* out) {
    *out << c.input.name;
}

class DesktopTableTest : public DesktopPlayTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(DesktopTableTest, EachKeyAndButtonDoesItsAction) {
    const TableCase& c = GetParam();
    if (c.needsController) {
        ASSERT_TRUE(window.plugController()) << SDL_GetError();
    }
    const BALL_TYPE ready = cannon->getReadyBall()->getBallType();
    const BALL_TYPE waiting = cannon->getWaitBall()->getBallType();
    DataManager::setMyCoins(500);
    cannon->setRotation(30);

    c.input.press(window, true);
    frames(10);
    c.input.press(window, false);
    frames(1);

    switch (c.effect) {
        case Effect::FIRE: {
            ASSERT_NE(scene->flyingBall, nullptr);
            EXPECT_EQ(effectCount(kShootSound), 1);
            // Along the barrel.
            const engine::Vec2 direction = scene->flyingBall->getMoveVector();
            EXPECT_NEAR(std::atan2(direction.x, direction.y) * 180 / 3.14159265f, 30, 1);
            break;
        }
        case Effect::SWAP:
            EXPECT_EQ(effectCount(kSwapSound), 1);
            EXPECT_EQ(cannon->getReadyBall()->getBallType(), waiting);
            EXPECT_EQ(cannon->getWaitBall()->getBallType(), ready);
            EXPECT_EQ(scene->flyingBall, nullptr);
            break;
        case Effect::OTHER_BASE:
            EXPECT_EQ(scene->shooterPosition, kSecondBase);
            EXPECT_EQ(cannon->getPosition(), kSecondBase);
            break;
        case Effect::BOMB:
            EXPECT_EQ(scene->bombsBought, 1);
            EXPECT_LT(DataManager::getMyCoins(), 500);
            break;
        case Effect::PAUSE:
            EXPECT_NE(scene->pauseLayer, nullptr);
            EXPECT_EQ(scene->pauseDepth, 1);
            // The same key closes the panel again.
            c.input.press(window, true);
            frames(1);
            c.input.press(window, false);
            frames(1);
            EXPECT_EQ(scene->pauseLayer, nullptr);
            break;
        case Effect::HELP:
            EXPECT_TRUE(HelpOverlay::isOpen());
            EXPECT_NE(scene->pauseLayer, nullptr) << "the level ran on under the help";
            c.input.press(window, true);
            frames(1);
            c.input.press(window, false);
            frames(1);
            EXPECT_FALSE(HelpOverlay::isOpen());
            break;
        case Effect::TURN_LEFT:
        case Effect::TURN_RIGHT: {
            // Held for ten steps at 1.5 degrees a step.
            const float sign = c.effect == Effect::TURN_RIGHT ? 1.0f : -1.0f;
            EXPECT_NEAR(cannon->getBarrelRotation(), 30 + sign * 15, 1e-3);
            EXPECT_EQ(scene->flyingBall, nullptr);
            break;
        }
    }
    if (c.effect != Effect::FIRE) {
        EXPECT_EQ(effectCount(kShootSound), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DesktopTableTest,
    ::testing::Values(
        TableCase{keyPress("Left", SDLK_LEFT), Effect::TURN_LEFT},
        TableCase{keyPress("A", SDLK_a), Effect::TURN_LEFT},
        TableCase{keyPress("Right", SDLK_RIGHT), Effect::TURN_RIGHT},
        TableCase{keyPress("D", SDLK_d), Effect::TURN_RIGHT},
        TableCase{keyPress("Space", SDLK_SPACE), Effect::FIRE},
        TableCase{keyPress("Up", SDLK_UP), Effect::FIRE},
        TableCase{keyPress("W", SDLK_w), Effect::FIRE},
        TableCase{keyPress("Tab", SDLK_TAB), Effect::SWAP},
        TableCase{mousePress("RightButton", SDL_BUTTON_RIGHT), Effect::SWAP},
        TableCase{mousePress("WheelClick", SDL_BUTTON_MIDDLE), Effect::SWAP},
        TableCase{keyPress("Q", SDLK_q), Effect::OTHER_BASE},
        TableCase{keyPress("E", SDLK_e), Effect::OTHER_BASE},
        TableCase{keyPress("B", SDLK_b), Effect::BOMB},
        TableCase{keyPress("P", SDLK_p), Effect::PAUSE},
        TableCase{keyPress("Escape", SDLK_ESCAPE), Effect::PAUSE},
        TableCase{keyPress("F1", SDLK_F1), Effect::HELP},
        TableCase{{"QuestionMark",
                   [](DesktopWindow& w, bool down) {
                       if (down) w.type("?");
                   }},
                  Effect::HELP},
        TableCase{padPress("PadA", SDL_CONTROLLER_BUTTON_A), Effect::FIRE, true},
        TableCase{padPress("PadX", SDL_CONTROLLER_BUTTON_X), Effect::SWAP, true},
        TableCase{padPress("PadLeftShoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER),
                  Effect::OTHER_BASE, true},
        TableCase{padPress("PadRightShoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER),
                  Effect::OTHER_BASE, true},
        TableCase{padPress("PadY", SDL_CONTROLLER_BUTTON_Y), Effect::BOMB, true},
        TableCase{padPress("PadStart", SDL_CONTROLLER_BUTTON_START), Effect::PAUSE, true},
        TableCase{padPress("PadB", SDL_CONTROLLER_BUTTON_B), Effect::PAUSE, true},
        TableCase{padPress("PadLeft", SDL_CONTROLLER_BUTTON_DPAD_LEFT), Effect::TURN_LEFT, true},
        TableCase{padPress("PadRight", SDL_CONTROLLER_BUTTON_DPAD_RIGHT), Effect::TURN_RIGHT,
                  true}),
    [](const auto& info) { return std::string(info.param.input.name); });

TEST_F(DesktopPlayTest, ShiftTurnsThreeTimesAsFast) {
    cannon->setRotation(0);
    window.key(SDLK_LSHIFT, true);
    window.key(SDLK_RIGHT, true);
    frames(10);
    EXPECT_NEAR(cannon->getBarrelRotation(), 45, 1e-3);
    window.key(SDLK_LSHIFT, false);
    frames(10);
    EXPECT_NEAR(cannon->getBarrelRotation(), 60, 1e-3);
    window.key(SDLK_RIGHT, false);
    frames(10);
    EXPECT_NEAR(cannon->getBarrelRotation(), 60, 1e-3) << "turned on after the key came up";
}

TEST_F(DesktopPlayTest, TheLeftStickPointsTheBarrelAndAControllerComesAndGoes) {
    ASSERT_TRUE(window.plugController()) << SDL_GetError();
    struct Case {
        Sint16 x, y;
        float degrees;
    };
    // SDL's stick y grows downwards.
    const Case cases[] = {
        {0, -32767, 0}, {32767, 0, 90}, {-23170, 23170, -135}, {20000, -30000, 33.69f}};
    for (const Case& c : cases) {
        window.padAxis(SDL_CONTROLLER_AXIS_LEFTX, c.x);
        window.padAxis(SDL_CONTROLLER_AXIS_LEFTY, c.y);
        frames(1);
        EXPECT_NEAR(cannon->getBarrelRotation(), c.degrees, 0.1) << c.x << "," << c.y;
    }
    // A stick at rest leaves the barrel where it is.
    window.padAxis(SDL_CONTROLLER_AXIS_LEFTX, 3000);
    window.padAxis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    frames(1);
    EXPECT_NEAR(cannon->getBarrelRotation(), 33.69f, 0.1);

    // Pulled out and plugged in again: the new one is heard.
    window.unplugController();
    frames(1);
    ASSERT_TRUE(window.plugController()) << SDL_GetError();
    window.padButton(SDL_CONTROLLER_BUTTON_A, true);
    frames(1);
    EXPECT_NE(scene->flyingBall, nullptr);
}

using DesktopResultTest = DesktopWindowTest;

TEST_F(DesktopResultTest, EnterAndRPlayALostLevelAgainAndEscapeGoesToTheMap) {
    // The short path: lost within seconds.
    writeLevel(kShortSet, {task(30, 8, 1)});
    ASSERT_NE(play(), nullptr);
    struct Case {
        SDL_Keycode key;
        bool toMap;
    };
    for (const Case& c : {Case{SDLK_r, false}, Case{SDLK_RETURN, false}, Case{SDLK_ESCAPE, true}}) {
        PlayScene* level = playScene;
        ASSERT_NE(level, nullptr);
        // The panel is up 1.5 s after the end.
        ASSERT_GT(stepUntil([&] { return level->pauseDepth > 0; }, 1200), 0);
        window.tapKey(c.key);
        frames(2);
        if (c.toMap) {
            EXPECT_NE(layerOf<LevelSelectScene>(running()), nullptr) << c.key;
        } else {
            // After a loss Enter, like R, plays the level again.
            ASSERT_NE(playScene, nullptr);
            EXPECT_NE(playScene, level) << c.key;
            EXPECT_FALSE(playScene->allTasksDone) << c.key;
        }
    }
}

}  // namespace
