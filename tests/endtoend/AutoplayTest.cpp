#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "RunBatch.h"
#include "Skill.h"

namespace {

constexpr int kFrameLimit = 60 * 60 * 10;

Skill skill(const char* name) {
    return *Skill::named(name);
}

std::string describe(const LevelResult& r) {
    return "level " + std::to_string(r.level) + (r.won ? " won" : " lost") + ", " +
           std::to_string(r.stars) + " stars, score " + std::to_string(r.score) + ", " +
           std::to_string(r.frames) + " frames, " + std::to_string(r.landed) + " of " +
           std::to_string(r.shots) + " shots as expected";
}

class AutoplayTest : public ::testing::Test {
  protected:
    HeadlessGame game{TAVO_BINARY_DIR "/assets"};
};

// One path, two fields one above the other, and two snails whose balls hide one another.
TEST_F(AutoplayTest, TheStrongSettingWinsEarlyLevels) {
    for (int level : {1, 9, 13}) {
        const LevelResult r = game.play(level, skill("strong"), 11, kFrameLimit);
        SCOPED_TRACE(describe(r));
        ASSERT_TRUE(r.finished);
        EXPECT_TRUE(r.won);
        EXPECT_GE(r.stars, 1);
        EXPECT_GT(r.score, 0);
        EXPECT_GT(r.shots, 5);
    }
}

TEST_F(AutoplayTest, AHandThatNeverStraysLandsNearlyEveryShotWhereItWasForeseen) {
    // The forecast follows the game's own rules of movement, flight and hit: what it gets
    // wrong is what it cannot see coming (a gap closing, a chain moving off again).
    const Skill steady{
        .name = "steady", .aimErrorDegrees = 0, .reactionFrames = 8, .patienceFrames = 30};
    int shots = 0, landed = 0;
    for (int level : {1, 9, 13, 22}) {
        const LevelResult r = game.play(level, steady, 4, kFrameLimit);
        ASSERT_TRUE(r.finished) << describe(r);
        shots += r.shots;
        landed += r.landed;
    }
    EXPECT_GT(shots, 50);
    EXPECT_GE(landed, shots * 95 / 100) << landed << " of " << shots;
}

TEST_F(AutoplayTest, TheWeakSettingTakesLongerForTheSameLevel) {
    long strongFrames = 0, weakFrames = 0;
    for (long seed : {1, 2, 3}) {
        const LevelResult strong = game.play(2, skill("strong"), seed, kFrameLimit);
        const LevelResult weak = game.play(2, skill("weak"), seed, kFrameLimit);
        ASSERT_TRUE(strong.finished && weak.finished) << describe(strong) << "; " << describe(weak);
        strongFrames += strong.frames;
        weakFrames += weak.frames;
    }
    EXPECT_GT(weakFrames, strongFrames * 3 / 2);
}

TEST_F(AutoplayTest, ASeedPlaysTheSameGameEveryTimeAndAnotherSeedAnotherGame) {
    const LevelResult first = game.play(5, skill("weak"), 7, kFrameLimit);
    const LevelResult again = game.play(5, skill("weak"), 7, kFrameLimit);
    const LevelResult other = game.play(5, skill("weak"), 8, kFrameLimit);
    ASSERT_TRUE(first.finished);
    EXPECT_EQ(describe(again), describe(first));
    EXPECT_NE(describe(other), describe(first));
}

TEST_F(AutoplayTest, ALevelNotWonInTimeIsReportedUnfinished) {
    const LevelResult r = game.play(10, skill("weak"), 1, 300);
    EXPECT_FALSE(r.finished);
    EXPECT_FALSE(r.won);
    EXPECT_EQ(r.frames, 300);
    EXPECT_EQ(r.level, 10);
}

TEST(RunBatch, EveryLevelSkillAndSeedIsPlayedOnce) {
    const RunBatch batch(3, 4, {skill("strong"), skill("weak")}, 5, 2);
    std::vector<std::string> runs;
    for (const RunBatch::Run& run : batch.runs())
        runs.push_back(std::to_string(run.level) + "/" + std::to_string(run.skill) + "/" +
                       std::to_string(run.seed));
    EXPECT_EQ(runs, (std::vector<std::string>{"3/0/5", "3/0/6", "3/1/5", "3/1/6", "4/0/5", "4/0/6",
                                              "4/1/5", "4/1/6"}));
}

TEST(RunBatch, ProcessesSideBySideReportWhatOneProcessPlays) {
    const RunBatch batch(1, 2, {skill("strong")}, 1, 2);
    auto playIn = [&](int jobs) {
        std::vector<std::string> results(batch.runs().size());
        EXPECT_TRUE(batch.play(TAVO_BINARY_DIR "/assets", kFrameLimit, jobs,
                               [&](const RunBatch::Run& run, const LevelResult& r) {
                                   results[static_cast<std::size_t>(&run - batch.runs().data())] =
                                       describe(r);
                               }));
        return results;
    };
    const std::vector<std::string> alone = playIn(1);
    EXPECT_EQ(playIn(3), alone);
    for (const std::string& result : alone)
        EXPECT_NE(result, "") << "a run was not reported";
}

}  // namespace
