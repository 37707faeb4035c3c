/*
 * Checks one ball at a time inside the scene the chain fixture provides: how it rolls, how its
 * shadow follows, how power-up badges come and go, when a flying ball is lost and what an
 * elimination pays. Most tests place a ball in the ball layer, call one or two of its methods,
 * then read back the ball, its parent layer and the scene's counters. Animations move on when the
 * test calls `step`, so checks on them depend on the number of frames stepped.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "ChainFixture.h"
#include "engine/action/MoveTo.h"

using engine::Mat4;
using engine::Vec2;
using engine::Vec3;

namespace {

// The first index is the column, as in GLM's own matrices, and each element is compared with a
// small tolerance.
void expectMatrixNear(const Mat4& actual, const Mat4& expected) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR(actual[c][r], expected[c][r], 1e-5f) << "column " << c << " row " << r;
}

Mat4 turn(float radians, Vec3 axis) {
    return glm::rotate(Mat4(1.0f), radians, axis);
}

class BallTest : public ChainTest {
  protected:
    // A ball in the ball layer standing at `start`.
    Ball* ballAt(Vec2 start, BALL_TYPE type = BALL_COLOR_0) {
        Ball* ball = Ball::create(type);
        // The parent comes before the position, because a move without a parent makes no shadow.
        // The order 11 leaves 10 for the shadow beneath.
        scene->ballLayer->addChild(ball, 11);
        ball->setPosition(start);
        return ball;
    }
};

TEST_F(BallTest, CreationGivesAPlainBallOnPointOne) {
    Ball* ball = Ball::create(BALL_COLOR_3);
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->getBallType(), BALL_COLOR_3);
    EXPECT_EQ(ball->getPropType(), PROP_NONE);
    EXPECT_EQ(ball->getCurrentPoint(), 1);
    EXPECT_EQ(ball->getMoveVector(), Vec2(0, 0));
    // The width of 52 gives a radius of 26, on which the angles and edge distances in the tests
    // below are based.
    EXPECT_EQ(ball->getTextureSize(), engine::Size(52, 52));
    EXPECT_EQ(ball->getContentSize(), engine::Size(52, 52));
    expectMatrixNear(ball->getRotation(), Mat4(1.0f));
}

TEST_F(BallTest, MissingPictureStillGivesABall) {
    // This type yields no picture, which shows as a size of zero and not as a null ball.
    Ball* ball = Ball::create(BALL_NONE);
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->getBallType(), BALL_NONE);
    EXPECT_EQ(ball->getTextureSize(), engine::Size(0, 0));
}

TEST_F(BallTest, RollsByTheDistanceOverItsRadius) {
    struct Case {
        Vec2 move;
        Mat4 expected;
    };
    // The angle is distance over radius: 52 / 26 = 2 radians and -26 / 26 = -1. A move along x
    // turns the ball about y, and a move along y turns it about x.
    const Case cases[] = {
        {{52, 0}, turn(2, {0, 1, 0})},
        {{0, 52}, turn(2, {1, 0, 0})},
        {{-26, 0}, turn(-1, {0, 1, 0})},
        {{0, 0}, Mat4(1.0f)},
    };
    for (const Case& c : cases) {
        // Rotation adds up from move to move, so each case needs a new ball.
        Ball* ball = ballAt({100, 100});
        ball->moveToPoint(0, {Vec2(100, 100) + c.move});
        SCOPED_TRACE(testing::Message() << "move " << c.move.x << ", " << c.move.y);
        expectMatrixNear(ball->getRotation(), c.expected);
        // The shading is handed the same turn.
        ASSERT_NE(ball->getProgramState(), nullptr);
        const auto* rotate = ball->getProgramState()->getUniform("rotate");
        ASSERT_NE(rotate, nullptr);
        // `std::get` throws if the uniform holds another type, so this checks the type along with
        // the value.
        expectMatrixNear(std::get<Mat4>(*rotate), c.expected);
        EXPECT_EQ(ball->getCurrentPoint(), 0);
        EXPECT_EQ(ball->getPosition(), Vec2(100, 100) + c.move);
    }
}

TEST_F(BallTest, EachNewStepIsAppliedOnTheLeft) {
    Ball* ball = ballAt({0, 0});
    const std::vector<Vec2> path = {{52, 0}, {52, 52}};
    ball->moveToPoint(0, path);
    ball->moveToPoint(1, path);
    // The first step runs along x and turns about y, the second runs along y and turns about x.
    // The later turn stands on the left, so it acts on the ball as already rolled.
    const Mat4 expected = turn(2, {1, 0, 0}) * turn(2, {0, 1, 0});
    expectMatrixNear(ball->getRotation(), expected);
    // The other order is a different turn: the composition order matters.
    const Mat4 other = turn(2, {0, 1, 0}) * turn(2, {1, 0, 0});
    // Column 0, row 1 is 0 in the other order but sin(2) squared, about 0.83, in the expected one.
    EXPECT_GT(std::abs(other[0][1] - expected[0][1]), 0.1f);
}

TEST_F(BallTest, DiagonalStepComposesYAfterX) {
    Ball* ball = ballAt({0, 0});
    ball->moveToPoint(0, {Vec2(26, 13)});
    // One step of (26, 13) gives 1 radian about y and 0.5 about x. The right factor acts first, so
    // within a single step the turn about x precedes the one about y.
    const engine::Quaternion q =
        glm::angleAxis(1.0f, Vec3(0, 1, 0)) * glm::angleAxis(0.5f, Vec3(1, 0, 0));
    expectMatrixNear(ball->getRotation(), glm::mat4_cast(q));
}

TEST_F(BallTest, NegativeOrOffPathIndexIsIgnored) {
    Ball* ball = ballAt({5, 5});
    const std::vector<Vec2> path = {{10, 10}, {20, 20}};
    // For a path of two points, 2 is the first index past the end. The same ball takes all three
    // calls, so a change made by one of them would still show at the end.
    for (int index : {-1, 2, 100}) {
        ball->moveToPoint(index, path);
        EXPECT_EQ(ball->getPosition(), Vec2(5, 5)) << index;
        EXPECT_EQ(ball->getCurrentPoint(), 1) << index;
    }
    expectMatrixNear(ball->getRotation(), Mat4(1.0f));
}

TEST_F(BallTest, ChangeToTakesTheNewKindAndResetsTheRotation) {
    Ball* ball = ballAt({0, 0});
    // Rolls the ball by 2 radians first, since a reset could not be seen on an unturned ball.
    ball->moveToPoint(0, {Vec2(52, 0)});
    ball->changeTo(BALL_COLOR_5);
    EXPECT_EQ(ball->getBallType(), BALL_COLOR_5);
    expectMatrixNear(ball->getRotation(), Mat4(1.0f));
    EXPECT_EQ(ball->getPosition(), Vec2(52, 0));
}

TEST_F(BallTest, ShadowIsASiblingMadeAtTheFirstMoveInAParent) {
    Ball* ball = Ball::create(BALL_COLOR_1);
    ball->setPosition(10, 10);
    EXPECT_EQ(ball->getShadowSprite(), nullptr);

    scene->ballLayer->addChild(ball, 11);
    EXPECT_EQ(ball->getShadowSprite(), nullptr);
    ball->setPosition(Vec2(100, 200));
    // The counted pointer keeps the shadow alive after it leaves the layer, so its parent can
    // still be read at the end.
    engine::RefPtr<engine::Sprite> shadow(ball->getShadowSprite());
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->getParent(), static_cast<engine::Node*>(scene->ballLayer));
    EXPECT_EQ(shadow->getLocalZOrder(), 10);
    // The shadow stands 6 to the right of the ball and 6 below it: (100 + 6, 200 - 6).
    EXPECT_EQ(shadow->getPosition(), Vec2(106, 194));

    // Actions move the ball through the same setter: the shadow follows.
    ball->runAction(engine::MoveTo::create(0, {300, 400}));
    step();
    EXPECT_EQ(ball->getPosition(), Vec2(300, 400));
    EXPECT_EQ(shadow->getPosition(), Vec2(306, 394));

    const std::size_t before = scene->ballLayer->getChildrenCount();
    ball->removeFromParent();
    // Ball and shadow are siblings, so the layer loses two children.
    EXPECT_EQ(scene->ballLayer->getChildrenCount(), before - 2);
    EXPECT_EQ(shadow->getParent(), nullptr);
}

// Code that holds the ball as a node (a chain's list, a parent clearing up) removes it the
// same way: its shadow goes with it.
TEST_F(BallTest, RemovedAsANodeTheBallTakesItsShadowAlong) {
    Ball* ball = Ball::create(BALL_COLOR_3);
    scene->ballLayer->addChild(ball, 11);
    ball->setPosition(Vec2(50, 60));
    engine::RefPtr<engine::Sprite> shadow(ball->getShadowSprite());
    ASSERT_NE(shadow, nullptr);
    engine::Node* node = ball;
    // Called through the base class, so the shadow is removed only if the ball's own version is
    // reached by virtual dispatch.
    node->removeFromParent();
    EXPECT_EQ(shadow->getParent(), nullptr);
    EXPECT_EQ(ball->getShadowSprite(), nullptr);
}

TEST_F(BallTest, AddingAPowerUpReplacesTheBadge) {
    Ball* ball = ballAt({50, 50});
    ball->addProp(PROP_FREEZE);
    engine::Sprite* first = ball->getPropSprite();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getParent(), ball);
    // Half of 52 each way, the centre of the ball's picture.
    EXPECT_EQ(first->getPosition(), Vec2(26, 26));

    ball->addProp(PROP_LIGHTING);
    EXPECT_EQ(ball->getPropType(), PROP_LIGHTING);
    ASSERT_NE(ball->getPropSprite(), nullptr);
    EXPECT_NE(ball->getPropSprite(), first);
    // One badge and two halos; the halos go after their 0.5 s.
    EXPECT_EQ(ball->getChildrenCount(), 3u);
    EXPECT_EQ(sounds->count("Audio/addprop.mp3"), 2);
    // Enough frames to outlast the halos, which leaves the badge as the only child.
    step(35);
    EXPECT_EQ(ball->getChildrenCount(), 1u);

    ball->removeProp();
    EXPECT_EQ(ball->getPropType(), PROP_NONE);
    EXPECT_EQ(ball->getPropSprite(), nullptr);
    EXPECT_EQ(ball->getChildrenCount(), 0u);
}

TEST_F(BallTest, RemovePropWithoutBadgeChangesNothing) {
    Ball* ball = ballAt({50, 50});
    // Sets the kind alone and makes no badge. `removeProp` acts only when there is a badge, so the
    // kind survives the call.
    ball->setPropType(PROP_SLOW);
    ball->removeProp();
    EXPECT_EQ(ball->getPropType(), PROP_SLOW);
}

TEST_F(BallTest, FlightStaysOnTheEdgeAndIsLostBeyondIt) {
    struct Case {
        Vec2 start;
        Vec2 direction;
        bool lost;
    };
    const float w = visibleSize.width;
    const float h = visibleSize.height;
    // One flight step covers 26, the ball's radius. From w - 26 the centre lands on w and the ball
    // stays; from w - 25 it lands on w + 1 and is lost. The other three edges follow the same
    // rule.
    const Case cases[] = {
        {{w - 26, 600}, {1, 0}, false}, {{w - 25, 600}, {1, 0}, true},
        {{26, 600}, {-1, 0}, false},    {{25, 600}, {-1, 0}, true},
        {{300, h - 26}, {0, 1}, false}, {{300, h - 25}, {0, 1}, true},
        {{300, 26}, {0, -1}, false},    {{300, 25}, {0, -1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start.x << ", " << c.start.y);
        Ball* ball = fly(BALL_COLOR_2, c.start);
        ball->setMoveVector(c.direction);
        // A value other than zero makes the reset visible when the ball is lost, and shows that
        // the combo is kept when it is not.
        scene->comboCount = 4;
        ball->flyToNext();
        if (c.lost) {
            EXPECT_EQ(scene->flyingBall, nullptr);
            EXPECT_EQ(scene->comboCount, 0);
        } else {
            EXPECT_EQ(scene->flyingBall, ball);
            EXPECT_EQ(ball->getPosition(), c.start + c.direction * 26);
            EXPECT_EQ(scene->comboCount, 4);
            ball->removeFromParent();
        }
    }
}

TEST_F(BallTest, EliminationLooksCountTheirBurstsAndPay) {
    struct Case {
        void (Ball::*look)(BallSeq*, int);
        const char* sound;
        std::size_t flashes;
    };
    // The three methods share a signature, so one loop can call them through a member pointer.
    // They differ in sound and in whether a flash joins the burst.
    const Case cases[] = {
        {&Ball::eliminateFrom, "Audio/elimination.mp3", 0},
        {&Ball::lightingEliminateFrom, "Audio/lighting.mp3", 1},
        {&Ball::bombEliminateFrom, "Audio/bomb.mp3", 1},
    };
    // The scene is not reset between cases, so the expected score runs 15, 30, 45 and the
    // eliminated count 1, 2, 3.
    int score = 0;
    int eliminated = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound);
        Ball* ball = ballAt({200, 300});
        // The elimination takes the ball out of its parent, and this reference keeps it valid for
        // the check of its parent afterwards.
        engine::RefPtr<Ball> keep(ball);
        // Counted with the ball and its shadow already in the layer, hence the 2 subtracted in the
        // checks below.
        const std::size_t children = scene->ballLayer->getChildrenCount();
        (ball->*c.look)(nullptr, 15);
        score += 15;
        ++eliminated;
        EXPECT_EQ(scene->getScore(), score);
        EXPECT_EQ(scene->eliminatedCount, eliminated);
        EXPECT_EQ(scene->elimAnimCount, 1);
        EXPECT_EQ(sounds->count(c.sound), 1);
        EXPECT_EQ(ball->getParent(), nullptr);
        // Ball and shadow gone; the burst, the points and any flash arrived.
        EXPECT_EQ(scene->ballLayer->getChildrenCount(), children - 2 + 2 + c.flashes);
        // The burst of four 0.05 s frames ends within 13 frames, then lowers the count.
        step(10);
        // After ten frames the burst is still running, so the count must not have dropped early.
        EXPECT_EQ(scene->elimAnimCount, 1);
        step(3);
        EXPECT_EQ(scene->elimAnimCount, 0);
        step(50);  // the points float for a second
        // Burst, points and flash have removed themselves, and the layer is back to what it held
        // before this ball.
        EXPECT_EQ(scene->ballLayer->getChildrenCount(), children - 2);
    }
}

}  // namespace
