#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Director.h"
#include "engine/platform/FrameDriver.h"
#include "engine/platform/FramePacer.h"

using namespace engine;

namespace {

constexpr double kStep = 1.0 / 60;

struct PacingCase {
    const char* what;
    std::vector<double> elapsed;  // seconds handed to each turn, in order
    std::vector<int> steps;       // logic steps each turn runs
    std::uint64_t maxFrames = 0;
};

// The desktop loop and the browser's animation frame both pace through this: a fault here
// makes the game run at the display's rate, or spiral on a slow machine.
TEST(FramePacer, RunsOneFixedStepPerIntervalWithABoundedCatchUp) {
    const PacingCase cases[] = {
        {"the first turn draws at once", {0}, {1}},
        {"half intervals add up", {0, kStep / 2, kStep / 2, kStep / 2}, {1, 0, 1, 0}},
        {"a 120 Hz display still steps 60 times a second",
         {0, kStep / 2, kStep / 2, kStep / 2, kStep / 2},
         {1, 0, 1, 0, 1}},
        {"a slow frame catches up", {0, 3 * kStep}, {1, 3}},
        {"a stall catches up by at most five, then slows down", {0, 2.0, kStep}, {1, 5, 1}},
        {"the frame limit stops the catch-up", {0, 4 * kStep}, {1, 2}, 3},
    };
    for (const PacingCase& c : cases) {
        SCOPED_TRACE(c.what);
        FrameDriver driver;
        Director& director = *Director::getInstance();
        FramePacer pacer(director);
        std::vector<int> steps;
        for (double elapsed : c.elapsed)
            steps.push_back(pacer.advance(director, elapsed, c.maxFrames));
        EXPECT_EQ(steps, c.steps);
    }
}

TEST(FramePacer, NoTimeIsDueAfterAStop) {
    FrameDriver driver;
    Director& director = *Director::getInstance();
    FramePacer pacer(director);
    EXPECT_EQ(pacer.advance(director, 0), 1);
    EXPECT_EQ(pacer.advance(director, kStep * 0.9), 0);
    pacer.stop();  // the app went to the background with most of a step gathered
    EXPECT_EQ(pacer.advance(director, kStep * 0.2), 0);
    EXPECT_EQ(director.getTotalFrames(), 1u);
}

}  // namespace
