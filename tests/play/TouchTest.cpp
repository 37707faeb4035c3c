// Touches on the play field: aiming, swapping, moving the cannon and firing.
#include <cmath>

#include "PlayFixture.h"
#include "chain/Ball.h"
#include "chain/BallSeq.h"
#include "chain/BallSeqControl.h"
#include "data/DataManager.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "shooter/Cannon.h"

namespace {

constexpr const char* kShootSound = "Audio/shoot.mp3";

class TouchTest : public PlayTest {
  protected:
    // The snake level with chains that stop once they are in; the touch listener is up.
    void SetUp() override {
        writeLevel(kSnakeSet, {task(8, 0, 1)});
        ASSERT_NE(play(), nullptr);
        step(60);
        cannon = scene->cannon;
        ASSERT_NE(cannon->getReadyBall(), nullptr);
    }

    // Gives the cannon two balls of different colours, so that a swap shows.
    void loadDistinct() {
        cannon->getReadyBall()->changeTo(BALL_COLOR_0);
        cannon->getWaitBall()->changeTo(BALL_COLOR_1);
    }

    Cannon* cannon = nullptr;
};

TEST_F(TouchTest, AMovingFingerTurnsTheBarrelWithoutFiring) {
    struct Case {
        engine::Vec2 point;
        float degrees;
    };
    const Case cases[] = {
        {{360, 900}, 0},   {{460, 370}, 45},  {{260, 370}, -45}, {{560, 270}, 90},
        {{160, 270}, -90}, {{460, 170}, 135},  // below the cannon: no limit on the angle
    };
    driver.touchBegan({360, 900});
    for (const Case& c : cases) {
        driver.touchMoved(c.point);
        EXPECT_NEAR(cannon->getBarrelRotation(), c.degrees, 1e-3) << c.point.x << "," << c.point.y;
        EXPECT_EQ(scene->flyingBall, nullptr);
    }
    driver.touchCancelled({460, 170});
    EXPECT_EQ(effectCount(kShootSound), 0);
}

TEST_F(TouchTest, AReleaseFiresTowardsTheFinger) {
    const BALL_TYPE ready = cannon->getReadyBall()->getBallType();
    const BALL_TYPE waiting = cannon->getWaitBall()->getBallType();
    driver.tap({560, 470});
    ASSERT_NE(scene->flyingBall, nullptr);
    EXPECT_EQ(scene->flyingBall->getBallType(), ready);
    EXPECT_NEAR(cannon->getBarrelRotation(), 45, 1e-3);
    const engine::Vec2 direction = scene->flyingBall->getMoveVector();
    EXPECT_NEAR(direction.length(), 1, 1e-5);
    // From the muzzle towards the finger.
    const engine::Vec2 toFinger =
        (engine::Vec2(560, 470) - scene->flyingBall->getPosition()).getNormalized();
    EXPECT_NEAR(direction.x, toFinger.x, 1e-5);
    EXPECT_NEAR(direction.y, toFinger.y, 1e-5);
    EXPECT_EQ(effectCount(kShootSound), 1);
    // The waiting ball moved up and a new one waits.
    EXPECT_EQ(cannon->getReadyBall()->getBallType(), waiting);
    EXPECT_NE(cannon->getWaitBall(), nullptr);
}

TEST_F(TouchTest, AReleaseBelowTheCannonFiresDownwards) {
    driver.tap({360, 100});
    ASSERT_NE(scene->flyingBall, nullptr);
    EXPECT_NEAR(std::fabs(cannon->getBarrelRotation()), 180, 1e-3);
    EXPECT_NEAR(scene->flyingBall->getMoveVector().y, -1, 1e-5);
    const float startY = scene->flyingBall->getPositionY();
    step(1);
    EXPECT_NEAR(scene->flyingBall->getPositionY(), startY - scene->shotSpeed, 1e-3);
    // It leaves the screen at the bottom, and the cannon may fire again.
    ASSERT_GT(stepUntil([&] { return scene->flyingBall == nullptr; }, 30), 0);
    driver.tap({360, 900});
    EXPECT_NE(scene->flyingBall, nullptr);
}

TEST_F(TouchTest, WhileABallFliesATapOnTheCannonSwapsAndOtherReleasesDoNothing) {
    loadDistinct();
    driver.tap({360, 900});
    Ball* shot = scene->flyingBall;
    ASSERT_NE(shot, nullptr);
    loadDistinct();

    driver.tap(kBase + engine::Vec2(30, 30));
    EXPECT_EQ(cannon->getReadyBall()->getBallType(), BALL_COLOR_1);
    EXPECT_EQ(cannon->getWaitBall()->getBallType(), BALL_COLOR_0);

    const float rotation = cannon->getBarrelRotation();
    driver.tap({600, 800});
    EXPECT_EQ(scene->flyingBall, shot);
    EXPECT_EQ(cannon->getReadyBall()->getBallType(), BALL_COLOR_1);
    EXPECT_EQ(cannon->getBarrelRotation(), rotation);
    EXPECT_EQ(effectCount(kShootSound), 1);
}

TEST_F(TouchTest, AReleaseOnAnotherBaseMovesTheCannonThereWithoutFiring) {
    driver.touchBegan({460, 370});
    driver.touchMoved({460, 370});
    driver.touchEnded(kSecondBase + engine::Vec2(60, -60));
    EXPECT_EQ(scene->shooterPosition, kSecondBase);
    EXPECT_EQ(cannon->getPosition(), kSecondBase);
    EXPECT_EQ(scene->flyingBall, nullptr);
    EXPECT_NEAR(cannon->getBarrelRotation(), 45, 1e-3);

    // The next shot starts from the new place, aimed from it.
    driver.tap({180, 900});
    ASSERT_NE(scene->flyingBall, nullptr);
    EXPECT_NEAR(cannon->getBarrelRotation(), 0, 1e-3);
    EXPECT_NEAR(scene->flyingBall->getPositionX(), 180, 1e-3);
    EXPECT_NEAR(scene->flyingBall->getMoveVector().y, 1, 1e-5);

    // Back to the first base, still while the ball flies.
    driver.tap(kBase + engine::Vec2(-70, 0));
    EXPECT_EQ(cannon->getPosition(), kBase);
}

// A fresh play screen: touches are not heard until 0.6 s have passed.
using EntranceTest = PlayTest;

TEST_F(EntranceTest, TouchesInTheFirstSixTenthsOfASecondHaveNoEffect) {
    writeLevel(kSnakeSet, {task(8, 0, 1)});
    ASSERT_NE(play(), nullptr);
    step(35 - framesPlayed());
    Cannon* cannon = scene->cannon;
    ASSERT_NE(cannon->getReadyBall(), nullptr);  // in since half a second
    // The barrel spins with the entrance; only the frames turn it.
    const float spin = cannon->getBarrelRotation();
    driver.touchBegan({460, 370});
    driver.touchMoved({560, 270});
    driver.touchEnded(kSecondBase);
    EXPECT_EQ(cannon->getBarrelRotation(), spin);
    EXPECT_EQ(cannon->getPosition(), kBase);
    driver.tap({360, 900});
    EXPECT_EQ(scene->flyingBall, nullptr);

    step(1);
    driver.touchBegan({460, 370});
    driver.touchMoved({560, 270});
    EXPECT_NEAR(cannon->getBarrelRotation(), 90, 1e-3);
    driver.touchEnded({360, 900});
    EXPECT_NE(scene->flyingBall, nullptr);
}

using EmptyBoardTest = PlayTest;

TEST_F(EmptyBoardTest, AShotAtAnEmptyBoardLeavesTheCannonEmptyOnlyUntilAColourIsBack) {
    writeLevel(kSnakeSet, {task(4, 0, 1), task(4, 0, 1)});
    DataManager::setMyCoins(100);
    ASSERT_NE(play(), nullptr);
    step(60);
    // The bomb clears the first task; in the frame the second one starts no ball is in yet.
    driver.tap(screenPoint(scene->bombPanel->getChildren().front()));
    step();
    ASSERT_EQ(scene->currentTask->getTargetNumber(), 4);
    ASSERT_EQ(scene->ballQuota, 8);
    ASSERT_TRUE(BallSeqControl::getAvailableBallTypes().empty());
    driver.tap({360, 900});
    ASSERT_NE(scene->flyingBall, nullptr);
    EXPECT_EQ(scene->cannon->getReadyBallType(), BALL_NONE);

    step();
    ASSERT_FALSE(BallSeqControl::getAvailableBallTypes().empty());
    EXPECT_NE(scene->cannon->getReadyBallType(), BALL_NONE);
    EXPECT_NE(scene->cannon->getWaitBall(), nullptr);
}

// A level lost: a head has passed its path's end.
using LostTest = PlayTest;

TEST_F(LostTest, AfterALossReleasesDoNothingButTheBarrelStillTurns) {
    writeLevel(kShortSet, {task(30, 8, 1)});
    ASSERT_NE(play(), nullptr);
    ASSERT_GT(stepUntil([&] { return scene->lost; }, 600), 0);
    Cannon* cannon = scene->cannon;
    ASSERT_NE(cannon->getWaitBall(), nullptr);
    cannon->getReadyBall()->changeTo(BALL_COLOR_0);
    cannon->getWaitBall()->changeTo(BALL_COLOR_1);

    driver.tap(kBase);
    EXPECT_EQ(cannon->getReadyBall()->getBallType(), BALL_COLOR_0);
    driver.tap({360, 900});
    EXPECT_EQ(scene->flyingBall, nullptr);
    EXPECT_EQ(effectCount(kShootSound), 0);

    driver.touchBegan({360, 900});
    driver.touchMoved({560, 270});
    EXPECT_NEAR(cannon->getBarrelRotation(), 90, 1e-3);
    driver.touchEnded({560, 270});
    EXPECT_EQ(scene->flyingBall, nullptr);

    // The pause button still opens the panel.
    driver.tap({720 - 70, 1280 - 49});
    EXPECT_NE(scene->pauseLayer, nullptr);
}

}  // namespace
