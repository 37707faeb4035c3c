#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BalanceTable.h"
#include "RunBatch.h"
#include "Skill.h"

namespace {

constexpr int kFrameLimit = 60 * 60 * 20;
// Processes playing side by side: the sample takes a few seconds of the test run.
constexpr int kJobs = 4;

// The built-in levels against the curve's rules, on a sample small enough for every run of
// the tests: a few levels of each stretch of the curve, with the full table's 20 seeds for the
// human setting (fewer would judge a 95 % rule on a handful of games) and 5 for the strong one.
// scripts/balance plays all 70 levels; this catches a change to the game or the levels that
// breaks a rule on these games.
TEST(BalanceSample, TheSampledLevelsMeetTheCurve) {
    const std::vector<int> levels{3, 5, 9, 15, 35, 50, 62, 66, 70};
    struct Setting {
        const char* name;
        int seeds;
    };
    BalanceTable table({"strong", "human"});
    for (const Setting setting : {Setting{"strong", 5}, Setting{"human", 20}}) {
        for (int level : levels) {
            const RunBatch batch(level, level, {*Skill::named(setting.name)}, 1, setting.seeds);
            ASSERT_TRUE(batch.play(TAVO_BINARY_DIR "/assets", kFrameLimit, kJobs,
                                   [&](const RunBatch::Run& run, const LevelResult& result) {
                                       EXPECT_TRUE(result.finished)
                                           << "level " << run.level << " seed " << run.seed;
                                       table.add(setting.name, result);
                                   }));
        }
    }
    EXPECT_EQ(table.faults(), std::vector<std::string>{});
}

}  // namespace
