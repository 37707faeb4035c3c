#include <gtest/gtest.h>

#include <stdlib.h>

#include <vector>

#include "support/EndToEndFixture.h"
#include "FieldView.h"
#include "chain/Ball.h"
#include "chain/BallSeqControl.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "play/PlayScene.h"
#include "shooter/Cannon.h"

namespace {

// Level 1 has three emplacements: the cannon starts on the first.
constexpr int kLevel = 1;
// Long enough for the cannon's entrance and the touches to come on.
constexpr int kEntranceFrames = 100;

class FieldViewTest : public EndToEndFixture {
  protected:
    void SetUp() override {
        srand48(9);
        open(kLevel);
        play = runningLayer<PlayScene>();
        driver.step(kEntranceFrames);
        ASSERT_NE(play->cannon->getReadyBall(), nullptr);
    }

    FieldView viewFrom(engine::Vec2 cannonAt) const { return {*play, *running(), cannonAt}; }

    // Waits for the last shot to end, the cannon to be loaded again and a chain to let it fire.
    void waitForTheCannon() {
        ASSERT_GE(stepUntil(
                      [&] {
                          return !play->flyingBall && play->cannon->getReadyBall() &&
                                 BallSeqControl::canShoot();
                      },
                      200),
                  0);
        ASSERT_FALSE(play->lost);
    }

    // Fires at `target` and expects the shot to start at `muzzle` heading for the target.
    void expectShotFrom(const FieldView& view, engine::Vec2 target, engine::Vec2 muzzle) {
        const engine::Vec2 screen = view.toScreen(target);
        driver.touchBegan(screen);
        driver.touchMoved(screen);
        driver.touchEnded(screen);
        ASSERT_NE(play->flyingBall, nullptr) << "no shot at " << target.x << ", " << target.y;
        EXPECT_NEAR(play->flyingBall->getPositionX(), muzzle.x, 0.01f);
        EXPECT_NEAR(play->flyingBall->getPositionY(), muzzle.y, 0.01f);
        const engine::Vec2 heading = (target - muzzle).getNormalized();
        EXPECT_NEAR(play->flyingBall->getMoveVector().x, heading.x, 1e-4f);
        EXPECT_NEAR(play->flyingBall->getMoveVector().y, heading.y, 1e-4f);
    }

    PlayScene* play = nullptr;
};

TEST_F(FieldViewTest, TheShotStartsAtTheMuzzleForeseenForItsAim) {
    // Up, up-left, far right, sideways and below the cannon's turning point.
    const std::vector<engine::Vec2> targets{
        {360, 1100}, {90, 1000}, {690, 700}, {60, 300}, {660, 140}};
    for (const engine::Vec2& target : targets) {
        SCOPED_TRACE(::testing::Message() << "aim at " << target.x << ", " << target.y);
        waitForTheCannon();
        const FieldView view = viewFrom(play->shooterPosition);
        ASSERT_TRUE(view.releaseFires(target));
        expectShotFrom(view, target, view.muzzleFor(target));
    }
}

TEST_F(FieldViewTest, FromAnotherEmplacementTheMuzzleMovesWithTheCannon) {
    const engine::Vec2 there = play->emplacements.at(2)->getPosition();
    ASSERT_NE(there, play->shooterPosition);
    const engine::Vec2 target{200, 1000};
    const engine::Vec2 foreseen = viewFrom(there).muzzleFor(target);
    EXPECT_NE(foreseen, viewFrom(play->shooterPosition).muzzleFor(target));

    waitForTheCannon();
    driver.tap(viewFrom(play->shooterPosition).toScreen(there));
    ASSERT_EQ(play->shooterPosition, there) << "a tap on an emplacement moves the cannon";
    expectShotFrom(viewFrom(there), target, foreseen);
}

TEST_F(FieldViewTest, AReleaseFiresOnlyOnThePlayField) {
    const FieldView view = viewFrom(play->shooterPosition);
    auto inBallLayer = [&](const engine::Node* node) {
        return play->ballLayer->convertToNodeSpace(worldPosition(node));
    };
    engine::Button* pause = nullptr;
    for (engine::Node* child : play->topBar->getChildren())
        if (auto* button = dynamic_cast<engine::Button*>(child)) pause = button;
    ASSERT_NE(pause, nullptr);

    const engine::Vec2 cannon = play->shooterPosition;
    EXPECT_TRUE(view.releaseFires({360, 900}));
    EXPECT_FALSE(view.releaseFires(cannon)) << "a tap on the cannon swaps";
    EXPECT_FALSE(view.releaseFires(cannon + engine::Vec2(0, 62))) << "still within its reach";
    EXPECT_TRUE(view.releaseFires(cannon + engine::Vec2(0, 120)));
    EXPECT_FALSE(view.releaseFires(play->emplacements.at(1)->getPosition()))
        << "a tap on an emplacement moves the cannon";
    EXPECT_FALSE(view.releaseFires(inBallLayer(pause))) << "the pause button takes the touch";
    EXPECT_FALSE(view.releaseFires({360, 1290})) << "off the screen";

    // Along a ray the nearest point that fires is taken, beyond the button when it is closer.
    const auto beyond = view.firingPointAlong(cannon, {0, 1}, 62);
    ASSERT_TRUE(beyond);
    EXPECT_TRUE(view.releaseFires(*beyond));
    EXPECT_GE(beyond->y - cannon.y, 62);
    EXPECT_LE(beyond->y - cannon.y, 140);
}

}  // namespace
