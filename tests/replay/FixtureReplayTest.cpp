// A replay of a whole won level, kept beside the fixtures, must play back as it was recorded
// on every build: a change of the rules or the levels that breaks old replays shows here.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "ProgramRun.h"
#include "replay/ReplayFormat.h"

namespace {

const std::string kFixture = TAVO_FIXTURES_DIR "/replays/level-01-strong-seed-7.replay";
// Writes the fixture again from the source tree's root, after a change that is meant to
// change how the level plays (say so in the commit).
const char* kRecordAgain =
    "build/dev/tools/autoplay/autoplay --assets build/dev/assets --level 1 --seed 7 "
    "--record tests/fixtures/replays";

TEST(FixtureReplay, AWonLevelPlaysBackAsRecorded) {
    std::ifstream in(kFixture, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ReplayFormat::Fault fault;
    std::optional<Replay> replay = ReplayFormat::read(text, fault);
    ASSERT_TRUE(replay) << kFixture << ": " << fault.describe();
    ASSERT_EQ(replay->outcomes.size(), 1u);
    EXPECT_TRUE(replay->outcomes[0].won) << "the fixture is a won level";

    ProgramRun::Setup setup;
    setup.args = {"--headless", "--assets", std::string(TAVO_BINARY_DIR) + "/assets", "--replay",
                  kFixture};
    const ProgramRun::Outcome run = ProgramRun::run(setup);
    ASSERT_TRUE(run.exited) << run.err;
    EXPECT_EQ(run.code, 0) << run.err
                           << "\nThe kept replay no longer plays as recorded. If the change of "
                              "the rules or levels is meant, record it again with\n  "
                           << kRecordAgain << "\n(and raise Replay::kRulesVersion for a rules "
                           << "change, so that old replays are refused rather than misplayed).";
}

}  // namespace
