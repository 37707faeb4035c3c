// A replay watched in a real window: the player's clicks do not reach the game, which plays
// on as recorded, and Escape stops it.
#include <gtest/gtest.h>

#include <string>

#include "ProgramRun.h"
#include "XvfbDisplay.h"

namespace {

const std::string kFixture = TAVO_FIXTURES_DIR "/replays/level-01-strong-seed-7.replay";
// Where the player's clicks land, in window points: the field, the cannon's row, the bombs.
const char* kClicks =
    "xdotool search --sync --name '^tavo-2$' mousemove --window %1 180 300 click 1 sleep 0.3 "
    "mousemove --window %1 300 560 click 1 sleep 0.3 mousemove --window %1 60 600 click 1 "
    "sleep 0.3 mousemove --window %1 100 200 click 1";

class WatchedReplay : public ::testing::Test {
  protected:
    ProgramRun::Setup watch() const {
        ProgramRun::Setup setup;
        setup.args = {"--assets", std::string(TAVO_BINARY_DIR) + "/assets", "--replay", kFixture};
        setup.env = {{"DISPLAY", display.name()},
                     {"SDL_VIDEODRIVER", std::nullopt},
                     {"WAYLAND_DISPLAY", std::nullopt}};
        return setup;
    }

    XvfbDisplay display;
};

TEST_F(WatchedReplay, ThePlayersClicksDoNotReachTheGame) {
    ASSERT_FALSE(display.name().empty());
    ProgramRun program(watch());
    EXPECT_TRUE(display.run(kClicks));
    const ProgramRun::Outcome outcome = program.finish();
    ASSERT_TRUE(outcome.exited) << outcome.err;
    EXPECT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_NE(outcome.out.find("played to frame 488 as recorded"), std::string::npos)
        << outcome.out << outcome.err;
}

TEST_F(WatchedReplay, EscapeStopsIt) {
    ASSERT_FALSE(display.name().empty());
    ProgramRun program(watch());
    ASSERT_TRUE(display.run(
        "xdotool search --sync --name '^tavo-2$' mousemove --window %1 100 100 key Escape"));
    const ProgramRun::Outcome outcome = program.finish();
    ASSERT_TRUE(outcome.exited) << outcome.err;
    EXPECT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_NE(outcome.out.find("stopped at frame"), std::string::npos)
        << outcome.out << outcome.err;
}

}  // namespace
