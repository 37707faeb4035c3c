#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AutoPlayer.h"
#include "HeadlessGame.h"
#include "RunBatch.h"
#include "Skill.h"
#include "data/DataManager.h"
#include "engine/platform/Director.h"
#include "play/PlayScene.h"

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

    // Opens `level` as a player with `coins` coins, lrand48 seeded with `seed`.
    void start(int level, long seed, int coins) {
        game.freshProgress();
        DataManager::setMyCoins(coins);
        DataManager::setCurrentLevel(level - 1);
        srand48(seed);
        engine::Director::getInstance()->runWithScene(PlayScene::createScene());
    }

    // Plays `level` with `skill` for at most `frames` frames and returns, for each shot, the
    // frames from the landing of the ball before it to its release in which the game would
    // have fired on a release.
    std::vector<int> decisionGaps(int level, const Skill& skill, long seed, int frames) {
        start(level, seed, 0);
        AutoPlayer player(game.driver(), skill);
        std::vector<int> gaps;
        int sinceLanding = 0;
        bool flying = false;
        for (int frame = 0; frame < frames && !LevelRun::resultPanel(); ++frame) {
            player.act();
            const PlayScene* play = AutoPlayer::runningPlay();
            const bool nowFlying = play && play->flyingBall;
            if (nowFlying && !flying) gaps.push_back(sinceLanding);
            if (nowFlying)
                sinceLanding = 0;
            else if (play && AutoPlayer::canFire(*play))
                ++sinceLanding;
            flying = nowFlying;
            game.driver().step();
        }
        return gaps;
    }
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

TEST_F(AutoplayTest, TheHumanSettingTakesItsDecisionTimeAfterEveryLanding) {
    // 0.6 to 1.5 s at 60 frames a second, drawn anew for each shot.
    std::vector<int> gaps;
    for (long seed : {1, 2, 3}) {
        const std::vector<int> game = decisionGaps(10, skill("human"), seed, 60 * 60 * 3);
        gaps.insert(gaps.end(), game.begin(), game.end());
    }
    ASSERT_GT(gaps.size(), 30u) << ::testing::PrintToString(gaps);
    std::sort(gaps.begin(), gaps.end());
    EXPECT_GE(gaps.front(), 36);
    EXPECT_LE(gaps[gaps.size() / 10], 45) << "the quick decisions are missing";
    EXPECT_GE(gaps[gaps.size() * 3 / 4], 70) << "the slow decisions are missing";
    // A swap or a move of the cannon is a touch of its own and adds half a decision, now and
    // then.
    EXPECT_LE(gaps[gaps.size() * 17 / 20], 91) << ::testing::PrintToString(gaps);
    const std::vector<int> strong = decisionGaps(10, skill("strong"), 1, 60 * 60);
    ASSERT_FALSE(strong.empty());
    EXPECT_LT(*std::min_element(strong.begin(), strong.end()), 12);
}

TEST_F(AutoplayTest, WithoutAForecastFewerShotsLandWhereTheyWereAimed) {
    // The chains move while the ball flies: aimed at where a ball stands, a shot often meets
    // its neighbour instead.
    Skill seeing{.name = "seeing", .reactionFrames = 8, .patienceFrames = 30};
    Skill foreseeing = seeing;
    seeing.forecasts = false;
    int seen = 0, seenShots = 0, foreseen = 0, foreseenShots = 0;
    for (int level : {1, 9, 22}) {
        const LevelResult a = game.play(level, seeing, 4, kFrameLimit);
        const LevelResult b = game.play(level, foreseeing, 4, kFrameLimit);
        seen += a.landed;
        seenShots += a.shots;
        foreseen += b.landed;
        foreseenShots += b.shots;
    }
    ASSERT_GT(seenShots, 50);
    EXPECT_LT(seen * 100 / seenShots, foreseen * 100 / foreseenShots - 10)
        << seen << " of " << seenShots << " against " << foreseen << " of " << foreseenShots;
}

TEST_F(AutoplayTest, BombsAreBoughtFromTheSkillsFirstBombLevelOn) {
    struct Case {
        int firstBombLevel;
        bool bombs;
    };
    // The same player, with coins to spare, on a level where the chains come near their end.
    for (const Case c : {Case{0, false}, Case{61, false}, Case{5, true}}) {
        Skill habits = skill("weak");
        habits.firstBombLevel = c.firstBombLevel;
        int bombs = 0;
        for (long seed : {1, 2}) {
            start(60, seed, 1000);
            AutoPlayer player(game.driver(), habits);
            bombs += LevelRun(game.driver(), &player).toResult(kFrameLimit).bombs;
        }
        EXPECT_EQ(bombs > 0, c.bombs) << "first bomb level " << c.firstBombLevel << ": " << bombs;
    }
}

TEST_F(AutoplayTest, TheHumanSettingThinksOfASwapNowAndThen) {
    int human = 0, always = 0, never = 0;
    Skill alwaysSwaps = skill("human");
    alwaysSwaps.swapPercent = 100;
    Skill neverSwaps = skill("human");
    neverSwaps.swapPercent = 0;
    for (long seed : {1, 2, 3, 4}) {
        human += game.play(12, skill("human"), seed, kFrameLimit).swaps;
        always += game.play(12, alwaysSwaps, seed, kFrameLimit).swaps;
        never += game.play(12, neverSwaps, seed, kFrameLimit).swaps;
    }
    EXPECT_EQ(never, 0);
    EXPECT_GT(human, 0);
    EXPECT_LT(human * 2, always) << human << " against " << always;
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
