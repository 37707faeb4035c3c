#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <ostream>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "XvfbDisplay.h"
#include "support/TempFolder.h"

// The game in a real X window, on a virtual display of the test's own, as a player starts it.
namespace {

class WindowedProgramTest : public ::testing::Test {
  protected:
    ProgramRun::Setup game(const std::vector<std::string>& args) const {
        ProgramRun::Setup setup;
        setup.args = {"--data-dir", saves.file("saves"), "--loading-ms", "0"};
        setup.args.insert(setup.args.end(), args.begin(), args.end());
        // The test programs choose SDL's offscreen driver for themselves; the game must not.
        setup.env = {{"DISPLAY", display.name()},
                     {"SDL_VIDEODRIVER", std::nullopt},
                     {"WAYLAND_DISPLAY", std::nullopt}};
        return setup;
    }

    XvfbDisplay display;
    TempFolder saves;
};

// Under the sanitizers LeakSanitizer checks the whole session at the exit: memory that the
// system's libraries keep (libdbus under SDL's window code, Mesa) must not fail a clean run.
TEST_F(WindowedProgramTest, ASessionInAWindowEndsWithStatusZero) {
    ASSERT_FALSE(display.name().empty());
    ProgramRun::Outcome outcome = ProgramRun::run(game({"--frames", "300"}));
    ASSERT_TRUE(outcome.exited) << "killed by signal " << outcome.signal << "\n" << outcome.err;
    EXPECT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_EQ(outcome.err.find("LeakSanitizer"), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.err.find("no display"), std::string::npos) << outcome.err;
}

struct HiddenCase {
    const char* name;
    int signal;
};

void PrintTo(const HiddenCase& c, std::ostream* out) {
    *out << c.name;
}

class HiddenWindowSignalTest : public WindowedProgramTest,
                               public ::testing::WithParamInterface<HiddenCase> {};

// A hidden (minimised) window stops the frame loop; a logout's SIGTERM, or ^C in the
// terminal, must still end the game rather than wait for the window to come back. Nobody
// would see the exit panel: the game exits at once.
TEST_P(HiddenWindowSignalTest, EndsTheGameAtOnce) {
    ASSERT_FALSE(display.name().empty());
    // The frame limit only ends a run that missed the signal (some minutes of frames).
    ProgramRun program(game({"--frames", "20000"}));
    // The title is up: the launch, and the watch on the signals, are done.
    ASSERT_TRUE(program.waitForOutput("showBanner"));
    // Without a window manager, unmapping is what minimising does to an X window.
    ASSERT_TRUE(display.run("xdotool search --sync --name '^tavo-2$' windowunmap --sync"));
    ASSERT_TRUE(program.waitForOutput("in the background"));
    program.send(GetParam().signal);
    // The signal is seen within one turn of the stopped loop (10 ms); the limit leaves room
    // for the program's own ending under the sanitizers on a busy machine.
    bool ended = program.endsWithin(std::chrono::seconds(5));
    if (!ended) program.send(SIGKILL);
    ProgramRun::Outcome outcome = program.finish();
    ASSERT_TRUE(ended) << "still running 5 s after the signal\n" << outcome.err;
    ASSERT_TRUE(outcome.exited) << "killed by signal " << outcome.signal << "\n" << outcome.err;
    EXPECT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_NE(outcome.err.find("exitApp:"), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.err.find("in the foreground"), std::string::npos) << outcome.err;
}

INSTANTIATE_TEST_SUITE_P(Signals, HiddenWindowSignalTest,
                         ::testing::Values(HiddenCase{"Termination", SIGTERM},
                                           HiddenCase{"Interrupt", SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
