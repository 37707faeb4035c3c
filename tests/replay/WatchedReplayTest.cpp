// Replays and real windows: a session played in a window with the mouse plays back headless
// as it went; a replay watched in a window takes no click of the player's, and Escape stops
// it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "ProgramRun.h"
#include "XvfbDisplay.h"
#include "support/TempFolder.h"

namespace {

const std::string kFixture = TAVO_FIXTURES_DIR "/replays/level-01-strong-seed-7.replay";
// Where the player's clicks land, in window points: the field, the cannon's row, the bombs.
const char* kClicks =
    "xdotool search --sync --name '^tavo-2$' mousemove --window %1 180 300 click 1 sleep 0.3 "
    "mousemove --window %1 300 560 click 1 sleep 0.3 mousemove --window %1 60 600 click 1 "
    "sleep 0.3 mousemove --window %1 100 200 click 1";

const std::string kAssets = std::string(TAVO_BINARY_DIR) + "/assets";

class WatchedReplay : public ::testing::Test {
  protected:
    ProgramRun::Setup watch() const {
        return inTheWindow({"--assets", kAssets, "--replay", kFixture});
    }

    ProgramRun::Setup inTheWindow(std::vector<std::string> args) const {
        ProgramRun::Setup setup;
        setup.args = std::move(args);
        setup.env = {{"DISPLAY", display.name()},
                     {"SDL_VIDEODRIVER", std::nullopt},
                     {"WAYLAND_DISPLAY", std::nullopt}};
        return setup;
    }

    XvfbDisplay display;
};

TEST_F(WatchedReplay, ASessionPlayedInAWindowPlaysBackHeadlessAsItWent) {
    ASSERT_FALSE(display.name().empty());
    TempFolder folder;
    const std::string file = folder.file("window.replay");
    // Ten seconds of level 1 in real time: the pointer aims as it moves, the clicks fire.
    ProgramRun program(
        inTheWindow({"--assets", kAssets, "--data-dir", folder.file("saves"), "--loading-ms", "0",
                     "--level", "1", "--frames", "600", "--record", file}));
    EXPECT_TRUE(display.run(kClicks));
    const ProgramRun::Outcome recorded = program.finish();
    ASSERT_TRUE(recorded.exited) << recorded.err;
    ASSERT_EQ(recorded.code, 0) << recorded.err;
    std::ifstream in(file);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("\"pointer\":"), std::string::npos) << "no pointer move recorded";
    EXPECT_NE(text.find("\"touch\":\"ended\""), std::string::npos) << "no click recorded";

    ProgramRun::Setup check;
    check.args = {"--headless", "--assets", kAssets, "--replay", file};
    const ProgramRun::Outcome run = ProgramRun::run(check);
    ASSERT_TRUE(run.exited) << run.err;
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("played to frame 600 as recorded"), std::string::npos)
        << run.out << run.err;
}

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
