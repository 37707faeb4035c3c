// The shake action: a jitter within a strength that grows with the progress.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/platform/Director.h"
#include "engine/platform/FrameDriver.h"
#include "engine/scene/Scene.h"
#include "play/Shake.h"

namespace {

constexpr engine::Vec2 kStart{100, 200};
// 0.2 s at 60 frames a second.
constexpr int kFrames = 12;

class ShakeTest : public ::testing::Test {
  protected:
    // The member initialisers run before this body, so the driver exists before the scene is
    // handed to the director. The node joins the scene before the scene runs, because the tests
    // step frames and expect the actions on this node to advance.
    ShakeTest() {
        engine::Scene* scene = engine::Scene::create();
        node = engine::Node::create();
        node->setPosition(kStart);
        scene->addChild(node);
        engine::Director::getInstance()->runWithScene(scene);
        // A fixed seed makes the jitter the same on each run. The tests that compare sizes of
        // offsets rely on it, since a jitter may by chance be small even late in the shake.
        srand48(7);
    }

    // Runs `shake` to its end; the offsets from the start, frame by frame.
    std::vector<engine::Vec2> offsets(engine::Action* shake) {
        node->runAction(shake);
        std::vector<engine::Vec2> seen;
        // Entry i of the result belongs to frame i + 1, because the position is read after the
        // step. Twelve steps cover a shake of 0.2 s; a longer one would still be running on
        // return.
        for (int frame = 1; frame <= kFrames; ++frame) {
            driver.step();
            seen.push_back(node->getPosition() - kStart);
        }
        return seen;
    }

    engine::FrameDriver driver;
    engine::Node* node = nullptr;
};

// Takes the half-open range from `from` up to but not including `to`, and looks at both axes
// without their sign. An empty range gives 0.
float largest(const std::vector<engine::Vec2>& offsets, std::size_t from, std::size_t to) {
    float most = 0;
    for (std::size_t i = from; i < to; ++i)
        most = std::max({most, std::fabs(offsets[i].x), std::fabs(offsets[i].y)});
    return most;
}

TEST_F(ShakeTest, StaysWithinItsStrengthTimesTheProgressAndEndsExactlyAtTheStart) {
    const std::vector<engine::Vec2> seen = offsets(Shake::create(0.2f, 20));
    // Every frame but the last jitters; the end puts the node back.
    for (int frame = 1; frame < kFrames; ++frame) {
        // The bound grows linearly: frame 3 allows 20 * 3 / 12 = 5 on each axis. The small extra
        // absorbs float rounding when the start is added and subtracted again.
        const float bound = 20.0f * static_cast<float>(frame) / kFrames + 1e-4f;
        EXPECT_LE(std::fabs(seen[frame - 1].x), bound) << frame;
        EXPECT_LE(std::fabs(seen[frame - 1].y), bound) << frame;
    }
    EXPECT_LE(largest(seen, 0, 1), 20.0f / kFrames + 1e-4f);
    // Indices 8 to 10 are frames 9 to 11, with bounds from 15 to about 18.3, against at most 5 for
    // frames 1 to 3. Index 11 is left out because the node is back at its start there.
    EXPECT_GT(largest(seen, 8, 11), largest(seen, 0, 3));
    EXPECT_EQ(node->getPosition(), kStart);
}

TEST_F(ShakeTest, EachFrameDrawsTheHorizontalThenTheVerticalOffset) {
    srand48(99);
    // lrand48 gives 0 to 2^31 - 1, so the division yields a value from 0 up to but not including
    // 1. Seeding again with 99 afterwards makes the shake draw these same two numbers.
    const double r1 = static_cast<double>(lrand48()) / 2147483648.0;
    const double r2 = static_cast<double>(lrand48()) / 2147483648.0;
    srand48(99);
    node->runAction(Shake::createWithStrength(0.2f, 20, 10));
    driver.step();
    const double t = 1.0 / kFrames;
    // A draw r maps to r * 2 * strength - strength, then is scaled by the progress. With r1 = 0.75
    // that is 10, and a twelfth of it, about 0.83, after the first frame. Swapping the two draws
    // would fail here.
    EXPECT_NEAR(node->getPositionX(), kStart.x + t * (r1 * 40 - 20), 1e-3);
    EXPECT_NEAR(node->getPositionY(), kStart.y + t * (r2 * 20 - 10), 1e-3);
}

TEST_F(ShakeTest, EachAxisKeepsItsOwnStrength) {
    const std::vector<engine::Vec2> seen = offsets(Shake::createWithStrength(0.2f, 20, 0));
    // Without this lower limit a shake that never moved the node would pass the loop below.
    EXPECT_GT(largest(seen, 0, kFrames), 1.0f);
    for (const engine::Vec2& offset : seen) {
        EXPECT_LE(std::fabs(offset.x), 20.0f);
        EXPECT_EQ(offset.y, 0);
    }
}

TEST_F(ShakeTest, AShakeStoppedHalfwayPutsTheNodeBack) {
    node->runAction(Shake::create(1.0f, 30));
    // Thirty of the sixty frames have passed, so the action is still running and only the stop
    // itself can bring the node back.
    driver.step(30);
    EXPECT_NE(node->getPosition(), kStart);
    node->stopAllActions();
    EXPECT_EQ(node->getPosition(), kStart);
}

TEST_F(ShakeTest, ADurationThatIsNoNumberMakesNoShake) {
    // A NaN compares false with any number, so a plain range check on the duration could let it
    // through. The second line shows that an ordinary duration is still accepted.
    EXPECT_EQ(Shake::create(std::nanf(""), 20), nullptr);
    EXPECT_NE(Shake::create(0.5f, 20), nullptr);
}

}  // namespace
