// The play screen drawn offscreen: the first level of the generated content in play, then
// with the pause panel over it. With TAVO_PLAY_SCREENSHOTS set to a folder the frames are
// also written there as PNG files, to be looked at.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "DrawnPlayFixture.h"
#include "chain/Ball.h"
#include "chain/BallSeq.h"
#include "chain/BallSeqControl.h"
#include "data/DataManager.h"
#include "engine/platform/Director.h"
#include "engine/render/Program.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/ProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/scene/StaticLayers.h"
#include "shooter/Cannon.h"

namespace {

constexpr engine::Vec2 kPauseButton{720 - 70, 1280 - 49};

class PictureTest : public DrawnPlayTest {
  protected:
    PictureTest() : DrawnPlayTest(360, 640) {}

    // Whether the head of the first chain shows: its place looks different without it.
    ::testing::AssertionResult headIsDrawn(const std::string& name) {
        BallSeq* seq = BallSeqControl::ballSeqs.at(0);
        if (seq->getBalls().empty()) return ::testing::AssertionFailure() << "no ball";
        Ball* head = seq->getBalls().front();
        const Frame with = draw(name);
        head->setVisible(false);
        const Frame without = draw(name + "-without-head");
        head->setVisible(true);
        const int change =
            difference(pixel(with, head->getPosition()), pixel(without, head->getPosition()));
        if (change > 40) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the head changes its place by " << change;
    }
};

// One scenario, so that the process makes its GL context once.
TEST_F(PictureTest, TheFirstLevelInPlayThroughAContextLossAndUnderThePausePanel) {
    // Level 1 as the game ships it; the player fires a few times.
    ASSERT_NE(play(), nullptr);
    step(120);
    for (engine::Vec2 target : {engine::Vec2{300, 1100}, engine::Vec2{480, 900}}) {
        driver.tap(target);
        step(50);
    }
    step(200);
    EXPECT_TRUE(headIsDrawn("play"));

    // The context goes while a ball flies: the program is built again and every ball, in
    // the chains, in the cannon and in flight, is bound to the new one.
    driver.tap({360, 1000});
    step(2);
    ASSERT_NE(scene->flyingBall, nullptr);
    engine::ProgramCache& programs = engine::ProgramCache::getInstance();
    const engine::RefPtr<engine::Program> lost(programs.getProgram("rollBall"));
    ASSERT_NE(lost, nullptr);
    view->recreateContext();
    engine::Program* rebuilt = programs.getProgram("rollBall");
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, lost.get());
    std::vector<Ball*> balls{scene->flyingBall, scene->cannon->getReadyBall(),
                             scene->cannon->getWaitBall()};
    for (BallSeq* seq : BallSeqControl::ballSeqs)
        balls.insert(balls.end(), seq->getBalls().begin(), seq->getBalls().end());
    ASSERT_GT(balls.size(), 3u);
    for (Ball* ball : balls) {
        ASSERT_NE(ball, nullptr);
        ASSERT_NE(ball->getProgramState(), nullptr);
        EXPECT_EQ(ball->getProgramState()->getProgram(), rebuilt);
    }
    EXPECT_TRUE(headIsDrawn("recreated"));

    // The panel greys the whole screen: 160 / 255 of (100, 100, 100) over what was there.
    const engine::Vec2 plain{420, 40};
    const engine::Color4B before = pixel(draw("before-pause"), plain);
    driver.tap(kPauseButton);
    ASSERT_NE(scene->pauseLayer, nullptr);
    const engine::Color4B after = pixel(draw("pause-opening"), plain);
    auto greyed = [](std::uint8_t channel) {
        return static_cast<std::uint8_t>(std::lround(channel * 95.0 / 255 + 100 * 160.0 / 255));
    };
    EXPECT_LE(difference(after, {greyed(before.r), greyed(before.g), greyed(before.b), 255}), 3);
    step(12);
    draw("pause");
}

// While nothing drawn between them reaches the path picture, the background and the path
// picture are copied as one picture made when the level opened; a danger mark at a path's
// end lies between them, and then both are drawn. The pixels are the same every way, also
// on a new GL context.
TEST_F(PictureTest, TheBackdropStandInLeavesEveryPixelAsItWas) {
    ASSERT_NE(play(), nullptr);
    step(120);
    engine::StaticLayers* backdrop = this->backdrop();
    ASSERT_NE(backdrop, nullptr);
    ASSERT_TRUE(backdrop->isComposed());
    engine::Renderer& renderer = *engine::Director::getInstance()->getRenderer();

    const Frame standIn = draw("stand-in");
    const unsigned standInQuads = renderer.getQuadCount();
    scene->addDangerous(0);
    ASSERT_NE(scene->dangerMarks[0], nullptr);
    const Frame marked = draw("stand-in-with-danger-mark");
    EXPECT_GT(renderer.getQuadCount(), standInQuads + 1) << "the path picture was not drawn";
    scene->removeDangerous(0);

    // GL alone held the stand-in: a new context has it made again.
    view->recreateContext();
    EXPECT_EQ(draw("stand-in-recreated"), standIn);
    EXPECT_EQ(renderer.getQuadCount(), standInQuads);

    backdrop->dropStandIn();
    EXPECT_EQ(draw("apart"), standIn);
    EXPECT_GT(renderer.getQuadCount(), standInQuads + 1);
    scene->addDangerous(0);
    EXPECT_EQ(draw("apart-with-danger-mark"), marked);
}

// At one pixel a design unit the stand-in makes room for what reaches the path picture: the
// tiles there are drawn apart, in their order, and the frame is the same as one drawn whole.
class FullSizePictureTest : public DrawnPlayTest {
  protected:
    FullSizePictureTest() : DrawnPlayTest(720, 1280) {}
};

TEST_F(FullSizePictureTest, TheStandInLeavesHolesWhereSomethingReachesThePath) {
    ASSERT_NE(play(), nullptr);
    step(120);
    engine::StaticLayers* backdrop = this->backdrop();
    ASSERT_NE(backdrop, nullptr);
    ASSERT_TRUE(backdrop->isComposed());
    engine::Renderer& renderer = *engine::Director::getInstance()->getRenderer();
    const Frame whole = draw("full-size-stand-in");
    const unsigned standInQuads = renderer.getQuadCount();
    // Every path's danger mark, and a barrel turned towards the path.
    for (int path = 0; path < static_cast<int>(DataManager::getCurrentPathNum()); ++path)
        scene->addDangerous(path);
    scene->cannon->setRotation(-60);
    const Frame holes = draw("full-size-holes");
    const unsigned holeQuads = renderer.getQuadCount();
    EXPECT_GT(holeQuads, standInQuads) << "no tile was drawn apart";

    backdrop->dropStandIn();
    EXPECT_EQ(draw("full-size-apart"), holes);
    EXPECT_NE(renderer.getQuadCount(), holeQuads);
    EXPECT_NE(holes, whole) << "the marks and the barrel did not show";
}

}  // namespace
