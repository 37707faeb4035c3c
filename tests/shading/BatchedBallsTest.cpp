#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "ShadingFixture.h"
#include "chain/BallShading.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerCustom.h"
#include "engine/platform/Director.h"
#include "engine/render/ProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace {

// A picture whose every part differs, and differs from kind to kind, so that a ball drawn
// with another ball's rotation, colour or picture shows it.
Picture patternOf(BALL_TYPE kind) {
    const float shift = 0.9f * static_cast<float>(kind);
    return [shift](float s, float t) {
        return engine::Vec3(s, 0.5f + 0.5f * std::sin(7 * t + shift),
                            0.5f + 0.5f * std::sin(12 * s - shift) * std::cos(9 * t));
    };
}

struct Placed {
    BALL_TYPE kind;
    engine::Vec2 offset;  // from the frame's centre; balls 100 wide stay apart
    engine::Vec2 roll;
};

// Every picture, two of them twice, each ball turned its own way.
const std::vector<Placed> kEveryKind = {
    {BALL_COLOR_0, {-100, -100}, {0, 0}},   {BALL_COLOR_1, {0, -100}, {20, -7}},
    {BALL_COLOR_2, {100, -100}, {-9, 16}},  {BALL_COLOR_3, {-100, 0}, {4, 25}},
    {BALL_COLORFUL, {0, 0}, {-18, -3}},     {BALL_COLOR_4, {100, 0}, {11, 11}},
    {BALL_COLOR_5, {-100, 100}, {-6, -22}}, {BALL_COLOR_0, {0, 100}, {25, 2}},
    {BALL_COLOR_3, {100, 100}, {0, -13}},
};

class BatchedBallsTest : public ShadingTest {
  protected:
    // Writes the pictures of `placed` (but not of `missing`) and makes their balls.
    void addBalls(const std::vector<Placed>& placed, BALL_TYPE missing = BALL_NONE) {
        for (const Placed& p : placed) {
            if (p.kind != missing) writeBallPicture(p.kind, patternOf(p.kind));
        }
        for (const Placed& p : placed) {
            Ball* ball = addBall(p.kind);
            roll(ball, p.roll);
            ball->setPosition(kCentre + p.offset);
            balls.push_back(ball);
            offsets.push_back(p.offset);
        }
    }

    // Draws the scene, keeping what the renderer sent for the balls.
    const std::vector<std::uint8_t>& renderCapturing() {
        capture = {};
        engine::Director::getInstance()->getRenderer()->captureNextFrame(capture);
        return render();
    }
    std::vector<const engine::FrameCapture::Draw*> ballDraws() const {
        std::vector<const engine::FrameCapture::Draw*> draws;
        for (const engine::FrameCapture::Draw& draw : capture.draws) {
            if (draw.program == BallShading::getProgram()) draws.push_back(&draw);
        }
        return draws;
    }

    // The largest channel difference, over ball `shown`'s own square, between `together` and
    // that ball drawn alone the way a ball was drawn before the sheet: a plain sprite of its
    // own picture on a state of the ball program with the ball's values.
    int worstAgainstOwnPicture(std::size_t shown, const std::vector<std::uint8_t>& together) {
        for (Ball* ball : balls)
            ball->setVisible(false);
        const Ball* ball = balls[shown];
        engine::Sprite* twin = engine::Sprite::createWithTexture(ball->getTexture());
        if (twin) {
            engine::ProgramState* state = engine::ProgramState::create(BallShading::getProgram());
            state->setUniformMat4(BallShading::kRotateUniform, ball->getRotation());
            state->setUniformVec4(BallShading::kColorUniform,
                                  BallShading::toUniform(BallShading::getDiffuseColor(ball)));
            state->setUniformVec4(BallShading::kSheetUniform, {1, 1, 1, 1});
            twin->setProgramState(state);
            twin->setPosition(ball->getPosition());
            scene->addChild(twin);
        }
        const std::vector<std::uint8_t> alone = render();
        if (twin) twin->removeFromParent();
        for (Ball* b : balls)
            b->setVisible(true);
        const engine::Vec2 at = kCentre + offsets[shown];
        int worst = 0;
        for (int y = static_cast<int>(at.y) - 50; y < static_cast<int>(at.y) + 50; ++y) {
            for (int x = static_cast<int>(at.x) - 50; x < static_cast<int>(at.x) + 50; ++x) {
                std::size_t p = (static_cast<std::size_t>(kFrame - 1 - y) * kFrame + x) * 4;
                for (int c = 0; c < 3; ++c)
                    worst = std::max(worst, std::abs(int(alone[p + c]) - int(together[p + c])));
            }
        }
        return worst;
    }

    std::vector<Ball*> balls;
    std::vector<engine::Vec2> offsets;
    engine::FrameCapture capture;
};

// The sheet's sampling reads what the picture alone read, up to rounding of the coordinates
// in the larger texture.
constexpr int kSheetTolerance = 1;

TEST_F(BatchedBallsTest, BallsOfEveryPictureDrawInOneCallAndLookAsEachFromItsOwnPicture) {
    addBalls(kEveryKind);
    const std::vector<std::uint8_t> together = renderCapturing();
    const auto draws = ballDraws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]->vertices.size(), 4 * kEveryKind.size());
    for (std::size_t shown = 0; shown < balls.size(); ++shown)
        EXPECT_LE(worstAgainstOwnPicture(shown, together), kSheetTolerance) << "ball " << shown;
}

TEST_F(BatchedBallsTest, ABallWithoutItsPictureDrawsNothingAndTheOthersStillDraw) {
    addBalls({{BALL_COLOR_0, {-100, 0}, {5, 9}},
              {BALL_COLOR_5, {0, 0}, {0, 0}},
              {BALL_COLOR_3, {100, 0}, {-12, 4}}},
             BALL_COLOR_5);
    ASSERT_EQ(balls[1]->getTexture(), nullptr);
    const std::vector<std::uint8_t> together = renderCapturing();
    const auto draws = ballDraws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]->vertices.size(), 8u);
    EXPECT_LE(worstAgainstOwnPicture(0, together), kSheetTolerance);
    EXPECT_LE(worstAgainstOwnPicture(2, together), kSheetTolerance);
    // Black where the ball without a picture stands (the frame is cleared to black).
    EXPECT_EQ(worstAgainstOwnPicture(1, together), 0);
}

TEST_F(BatchedBallsTest, AfterTheContextIsRecreatedTheBallsDrawTheSame) {
    addBalls(kEveryKind);
    const std::vector<std::uint8_t> before = renderCapturing();
    // What the play layer does when the renderer has been recreated.
    auto* listener = engine::EventListenerCustom::create(engine::Renderer::kEventRendererRecreated,
                                                         [this](engine::EventCustom*) {
                                                             BallShading::rebuildProgram();
                                                             for (Ball* ball : balls)
                                                                 ball->updateGlProgramState();
                                                         });
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, scene);

    view->recreateContext();

    const std::vector<std::uint8_t> after = renderCapturing();
    EXPECT_EQ(ballDraws().size(), 1u);
    ASSERT_EQ(after.size(), before.size());
    int differing = 0;
    for (std::size_t i = 0; i < after.size(); ++i)
        differing += std::abs(after[i] - before[i]) > 0;
    EXPECT_EQ(differing, 0);
    EXPECT_LE(worstAgainstOwnPicture(4, after), kSheetTolerance);
}

// The cache drops the pictures (a search path changed) and a kind gets a new one: new balls
// show it, and a ball still holding the old picture keeps showing that.
TEST_F(BatchedBallsTest, ANewPictureOfAKindIsDrawnAndTheOldOneStillShows) {
    addBalls({{BALL_COLOR_2, {-100, 0}, {7, -3}}});
    render();
    engine::TextureCache::getInstance().removeAllTextures();
    writeBallPicture(BALL_COLOR_2, patternOf(BALL_COLOR_4));
    addBalls({{BALL_COLOR_2, {0, 0}, {-4, 8}}, {BALL_COLOR_1, {100, 0}, {3, 3}}});
    ASSERT_NE(balls[0]->getTexture(), balls[1]->getTexture());
    const std::vector<std::uint8_t> together = renderCapturing();
    for (std::size_t shown = 0; shown < balls.size(); ++shown)
        EXPECT_LE(worstAgainstOwnPicture(shown, together), kSheetTolerance) << "ball " << shown;
    // The new pictures share the sheet; the old one is drawn on its own.
    EXPECT_EQ(ballDraws().size(), 2u);
}

}  // namespace
