/*
 * Checks what a ball hands to the shader that draws it: a colour, a rotation, a blend mode and the
 * program itself. Balls share one cached program, but each binds a state of its own, so the values
 * are read back from that state as uniforms and compared with what the ball holds. Binding
 * replaces the state, and the tests therefore look at what must carry over to the new one, what
 * the ball's kind sets afresh, and when a rebuilt program reaches balls that are already bound.
 */
#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "CannonFixture.h"
#include "chain/Ball.h"
#include "chain/BallShading.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/ProgramState.h"

namespace {

using BallShadingTest = CannonTest;

// The ball must already have a program state, since it is used unchecked. A missing uniform or one
// of another type gives -1 in each component, which no colour between 0 and 1 can match, so the
// comparison fails instead of the read.
engine::Vec4 uniformVec4(const Ball* ball, const char* name) {
    const engine::ProgramState::Value* value = ball->getProgramState()->getUniform(name);
    return value && std::holds_alternative<engine::Vec4>(*value) ? std::get<engine::Vec4>(*value)
                                                                 : engine::Vec4(-1);
}

// The fallback is the zero matrix, which differs from the identity and from a rotation, so an
// unset uniform cannot pass for an unrolled ball.
engine::Mat4 uniformMat4(const Ball* ball, const char* name) {
    const engine::ProgramState::Value* value = ball->getProgramState()->getUniform(name);
    return value && std::holds_alternative<engine::Mat4>(*value) ? std::get<engine::Mat4>(*value)
                                                                 : engine::Mat4(0);
}

void expectColour(const Ball* ball, int r, int g, int b) {
    const engine::Vec4 colour = uniformVec4(ball, "mycolor");
    // The shader takes channels from 0 to 1: 230 becomes 230 / 255, about 0.902.
    EXPECT_FLOAT_EQ(colour.r, r / 255.0f);
    EXPECT_FLOAT_EQ(colour.g, g / 255.0f);
    EXPECT_FLOAT_EQ(colour.b, b / 255.0f);
    EXPECT_FLOAT_EQ(colour.a, 1.0f);
}

// Two steps of a ball's own diameter, to the right and then upwards.
std::vector<engine::Vec2> bentPath() {
    return {{100, 100}, {152, 100}, {152, 152}};
}

}  // namespace

TEST_F(BallShadingTest, EachKindShowsItsOwnColourInTheShade) {
    struct Row {
        BALL_TYPE kind;
        int r, g, b;
    };
    const Row rows[] = {{BALL_COLOR_0, 230, 34, 95},   {BALL_COLOR_1, 34, 95, 230},
                        {BALL_COLOR_2, 90, 235, 90},   {BALL_COLOR_3, 172, 10, 209},
                        {BALL_COLOR_4, 230, 170, 0},   {BALL_COLOR_5, 20, 180, 220},
                        {BALL_COLORFUL, 128, 128, 192}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        Ball* ball = Ball::create(row.kind);
        ball->updateGlProgramState();
        expectColour(ball, row.r, row.g, row.b);
        // The colour kept for the ball must agree with the uniform, because later bindings can
        // fall back on it.
        EXPECT_EQ(
            BallShading::getDiffuseColor(ball),
            (engine::Color3B{static_cast<std::uint8_t>(row.r), static_cast<std::uint8_t>(row.g),
                             static_cast<std::uint8_t>(row.b)}));
    }
}

TEST_F(BallShadingTest, EveryBallHasItsOwnStateOnTheOneSharedProgram) {
    Ball* first = Ball::create(BALL_COLOR_1);
    Ball* second = Ball::create(BALL_COLOR_1);
    first->updateGlProgramState();
    second->updateGlProgramState();
    engine::ProgramState* firstState = first->getProgramState();

    ASSERT_NE(firstState, nullptr);
    // Separate states let two balls of the same kind roll differently; with a shared one, the last
    // rotation written would show on both.
    EXPECT_NE(firstState, second->getProgramState());
    engine::Program* shared = engine::ProgramCache::getInstance().getProgram("rollBall");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(firstState->getProgram(), shared);
    EXPECT_EQ(second->getProgramState()->getProgram(), shared);

    first->updateGlProgramState();  // binding again replaces the state
    EXPECT_NE(first->getProgramState(), firstState);
    EXPECT_EQ(first->getProgramState()->getProgram(), shared);
}

TEST_F(BallShadingTest, AKindWithoutColourKeepsTheColourTheBallHad) {
    Ball* ball = Ball::create(BALL_COLOR_3);
    ball->updateGlProgramState();
    // BALL_NONE brings no colour of its own, so binding has to reuse the stored one, here still
    // that of BALL_COLOR_3.
    ball->setBallType(BALL_NONE);
    ball->updateGlProgramState();
    expectColour(ball, 172, 10, 209);

    // A colour set by hand lasts through a binding only while the kind has none; BALL_COLOR_2
    // below overwrites it.
    BallShading::setDiffuseColor(ball, {1, 2, 3});
    ball->updateGlProgramState();
    expectColour(ball, 1, 2, 3);
    EXPECT_EQ(BallShading::getDiffuseColor(ball), (engine::Color3B{1, 2, 3}));

    ball->setBallType(BALL_COLOR_2);  // a kind with a colour takes it again
    ball->updateGlProgramState();
    expectColour(ball, 90, 235, 90);
}

TEST_F(BallShadingTest, RotateFollowsTheBallsRotationAndSurvivesRebinding) {
    Ball* ball = Ball::create(BALL_COLOR_0);
    ball->updateGlProgramState();
    EXPECT_EQ(uniformMat4(ball, "rotate"), engine::Mat4(1.0f));
    const std::vector<engine::Vec2> path = bentPath();
    ball->moveToPoint(0, path);
    for (int point = 1; point < 3; ++point) {
        ball->moveToPoint(point, path);
        SCOPED_TRACE(point);
        EXPECT_NE(ball->getRotation(), engine::Mat4(1.0f));
        // No binding happens between the moves, so each move must itself write the new rotation
        // into the current state.
        EXPECT_EQ(uniformMat4(ball, "rotate"), ball->getRotation());
    }
    const engine::Mat4 rolled = ball->getRotation();
    // The new state starts without the old one's uniforms, so binding has to copy the ball's
    // rotation into it.
    ball->updateGlProgramState();
    EXPECT_EQ(uniformMat4(ball, "rotate"), rolled);
}

TEST_F(BallShadingTest, BallsBlendWithStraightAlpha) {
    Ball* ball = Ball::create(BALL_COLOR_0);
    // Starting from another blend mode shows that the binding sets the expected one, not that the
    // ball merely had it.
    ball->setBlendFunc(engine::BlendFunc::ADDITIVE);
    ball->updateGlProgramState();
    EXPECT_EQ(ball->getBlendFunc(), engine::BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

TEST_F(BallShadingTest, RebuildingCachesANewProgramThatTheCannonsBallsTakeWhenBoundAgain) {
    load(BALL_COLOR_1, BALL_COLOR_2);
    // Shooting and then moving up the waiting ball gives the test a ready, a waiting and a flying
    // ball at once.
    cannon->shootReadyBall();
    cannon->moveWaiteToReady(BALL_COLOR_3);
    Ball* balls[] = {cannon->getReadyBall(), cannon->getWaitBall(), scene->flyingBall};
    for (Ball* ball : balls)
        ball->updateGlProgramState();
    engine::Program* old = engine::ProgramCache::getInstance().getProgram("rollBall");

    BallShading::rebuildProgram();
    engine::Program* rebuilt = engine::ProgramCache::getInstance().getProgram("rollBall");
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, old);
    EXPECT_EQ(balls[0]->getProgramState()->getProgram(), old);  // until bound again

    // One call on the cannon must reach all three balls, including the flying one, which is taken
    // from the scene here.
    cannon->updateGlProgramState();
    for (Ball* ball : balls) {
        SCOPED_TRACE(ball->getBallType());
        EXPECT_EQ(ball->getProgramState()->getProgram(), rebuilt);
    }
    expectColour(balls[2], 34, 95, 230);  // the shot kept its kind's colour
}

// The ball binds itself whenever it takes a picture: made, or changed to another kind.
TEST_F(BallShadingTest, ABallTakesItsShadingWithEveryPicture) {
    Ball* ball = Ball::create(BALL_COLOR_0);
    ASSERT_NE(ball->getProgramState(), nullptr);
    EXPECT_EQ(ball->getProgramState()->getProgram(),
              engine::ProgramCache::getInstance().getProgram("rollBall"));
    expectColour(ball, 230, 34, 95);

    const std::vector<engine::Vec2> path = bentPath();
    ball->moveToPoint(0, path);
    ball->moveToPoint(1, path);
    // Unlike a plain binding, a change of kind starts the rotation over; the ball is rolled first
    // so that the identity below shows a reset.
    ball->changeTo(BALL_COLOR_3);
    expectColour(ball, 172, 10, 209);
    EXPECT_EQ(uniformMat4(ball, "rotate"), engine::Mat4(1.0f));
}
