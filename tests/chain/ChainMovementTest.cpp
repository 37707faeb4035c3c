#include <gtest/gtest.h>

#include <cstdlib>

#include "ChainFixture.h"
#include "chain/BallSeqControl.h"

namespace {

class ChainMovementTest : public ChainTest {
  protected:
    // One chain on a straight path of `length` points.
    BallSeq* oneChain(int length = 2000) {
        usePaths({straightPath(length)});
        return chain();
    }
    // How far the head moves in the next frame.
    int headStep(BallSeq* seq) {
        const int before = seq->getBalls().front()->getCurrentPoint();
        step();
        return seq->getBalls().front()->getCurrentPoint() - before;
    }
    // Sets a speed power-up off on the head of `seq`, the only ball the shot can hit.
    void hitPowerUp(BallSeq* seq, PROP_TYPE prop) {
        Ball* head = seq->getBalls().front();
        head->addProp(prop);
        fly(BALL_COLOR_5, head->getPosition() + engine::Vec2(5, 0));
        ASSERT_TRUE(seq->collisionDetection());
    }
};

TEST_F(ChainMovementTest, ChainNeverResetStaysIdleAndEmpty) {
    srand48(3);
    usePaths({straightPath(2000), straightPath(2000)});
    startTask(20, 2, 1, 4);
    step(100);
    int idle = 0;
    for (BallSeq* seq : BallSeqControl::ballSeqs) {
        if (seq->getSeqState() == SEQ_FINISHED) {
            ++idle;
            EXPECT_TRUE(seq->getBalls().empty());
        }
    }
    EXPECT_EQ(idle, 1);
}

TEST_F(ChainMovementTest, BallsEnterAtPointOneAsAClosedLine) {
    srand48(11);
    BallSeq* seq = oneChain();
    startTask(50, 2, 1, 4);
    step();
    ASSERT_EQ(seq->getBalls().size(), 1u);
    EXPECT_EQ(pointsOf(seq), std::vector<int>{1});
    EXPECT_EQ(scene->generatedBallCount, 1);
    step(3);
    EXPECT_EQ(pointsOf(seq), std::vector<int>{40});
    // The tail passes 52 in the fifth frame and the next ball comes in behind it.
    step();
    EXPECT_EQ(pointsOf(seq), (std::vector<int>{53, 1}));
    step(30);
    const std::vector<int> points = pointsOf(seq);
    ASSERT_GT(points.size(), 5u);
    for (std::size_t i = 1; i < points.size(); ++i)
        EXPECT_EQ(points[i - 1] - points[i], 52) << i;
    EXPECT_LE(points.back(), 52);
    EXPECT_EQ(scene->generatedBallCount, static_cast<int>(points.size()));
}

TEST_F(ChainMovementTest, FirstRunAvoidsColourZeroAndRunsChangeColour) {
    for (long seed : {1L, 2L, 3L, 4L, 5L}) {
        srand48(seed);
        BallSeq* seq = oneChain(6000);
        startTask(60, 13, 1, 3, {PROP_FREEZE}, {2, 3, 4});
        for (int i = 0; i < 400 && scene->generating; ++i)
            step();
        const std::vector<BALL_TYPE> colours = coloursOf(seq);
        ASSERT_EQ(colours.size(), 60u) << seed;
        // The chain was made with colour 0 as its "last" colour; the head came first.
        EXPECT_NE(colours.front(), BALL_COLOR_0) << seed;
        // Runs are 2 to 4 long (the last may be cut by the quota), and a run never has the
        // colour of the one before, so no stretch of one colour is longer than 4.
        int run = 1;
        for (std::size_t i = 1; i < colours.size(); ++i) {
            if (colours[i] == colours[i - 1]) {
                ++run;
            } else {
                EXPECT_GE(run, 2) << seed << " at " << i;
                run = 1;
            }
            EXPECT_LE(run, 4) << seed << " at " << i;
        }
        BallSeqControl::ballSeqs.clear();
        scene->generatedBallCount = scene->ballQuota = 0;
    }
}

TEST_F(ChainMovementTest, SpeedFollowsEntryVelocityAndPowerUps) {
    struct Case {
        const char* name;
        int velocity;
        int head;
        PROP_TYPE prop;
        bool lost;
        int expected;
    };
    const Case cases[] = {
        {"entering ignores the task speed", 2, 400, PROP_NONE, false, 13},
        {"from 520 on the task speed", 2, 520, PROP_NONE, false, 2},
        {"just below 520 still enters", 2, 519, PROP_NONE, false, 13},
        {"speed-up", 3, 600, PROP_FAST, false, 4},
        {"slow-down", 3, 600, PROP_SLOW, false, 2},
        {"slow-down keeps velocity 1", 1, 600, PROP_SLOW, false, 1},
        {"frozen", 3, 600, PROP_FREEZE, false, 0},
        {"frozen while entering", 3, 400, PROP_FREEZE, false, 13},
        {"frozen while rushing", 3, 600, PROP_FREEZE, true, 26},
        {"rushing", 3, 600, PROP_NONE, true, 26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BallSeq* seq = oneChain();
        startTask(0, c.velocity, 1, 4);
        layOut(seq, c.head, {BALL_COLOR_0, BALL_COLOR_1});
        if (c.prop != PROP_NONE) hitPowerUp(seq, c.prop);
        scene->lost = c.lost;
        EXPECT_EQ(headStep(seq), c.expected);
        scene->lost = false;
        BallSeqControl::ballSeqs.clear();
    }
}

TEST_F(ChainMovementTest, PowerUpTimersRunOutAfter360Frames) {
    BallSeq* seq = oneChain(3000);
    startTask(0, 3, 1, 4);
    layOut(seq, 600, {BALL_COLOR_0, BALL_COLOR_1});
    hitPowerUp(seq, PROP_SLOW);
    step(359);
    EXPECT_EQ(seq->getSlowFrames(), 1);
    EXPECT_EQ(headStep(seq), 3);
    EXPECT_EQ(seq->getSlowFrames(), 0);
}

TEST_F(ChainMovementTest, PushFromTheTailStopsAtAGap) {
    BallSeq* seq = oneChain();
    startTask(0, 2, 1, 4);
    layOut(seq, 900, {BALL_COLOR_0, BALL_COLOR_1, BALL_COLOR_2, BALL_COLOR_3});
    openGapBefore(seq, 2, 200);
    ASSERT_EQ(pointsOf(seq), (std::vector<int>{900, 848, 596, 544}));
    step();
    EXPECT_EQ(pointsOf(seq), (std::vector<int>{900, 848, 598, 546}));
    // Once the back part has closed up (99 frames later), the whole chain moves.
    step(99);
    EXPECT_EQ(pointsOf(seq), (std::vector<int>{900, 848, 796, 744}));
    step();
    EXPECT_EQ(pointsOf(seq), (std::vector<int>{902, 850, 798, 746}));
}

TEST_F(ChainMovementTest, DangerMarkFollowsTheHeadAroundL520) {
    BallSeq* seq = oneChain(1200);
    startTask(0, 1, 1, 4);
    layOut(seq, 678, {BALL_COLOR_0, BALL_COLOR_1});
    // Frames see the head at 678, 679 (no mark), then 680.
    step(2);
    EXPECT_EQ(scene->dangerMarks[0], nullptr);
    EXPECT_FALSE(scene->dangerMusicOn);
    step();
    ASSERT_NE(scene->dangerMarks[0], nullptr);
    EXPECT_EQ(scene->dangerMarks[0]->getPosition(), seq->getPath().back());
    EXPECT_TRUE(scene->dangerMusicOn);
    EXPECT_EQ(sounds->music.back(), "play Audio/dangerous.mp3");
    engine::Sprite* mark = scene->dangerMarks[0];
    step(5);
    EXPECT_EQ(scene->dangerMarks[0], mark);

    seq->moveBackward(2, 20);
    step();
    EXPECT_EQ(scene->dangerMarks[0], nullptr);
    EXPECT_FALSE(scene->dangerMusicOn);
    EXPECT_EQ(sounds->music.back(), "play Audio/background.mp3");
}

TEST_F(ChainMovementTest, ShortPathIsAlwaysInDanger) {
    BallSeq* seq = oneChain(400);
    startTask(0, 1, 1, 4);
    layOut(seq, 100, {BALL_COLOR_0});
    step();
    EXPECT_NE(scene->dangerMarks[0], nullptr);
}

TEST_F(ChainMovementTest, FirstHeadAtTheEndLosesAndEveryChainRushesOff) {
    usePaths({straightPath(1000), bentPath(1500, 500)});
    startTask(0, 3, 2, 4);
    layOut(chain(0), 996, {BALL_COLOR_0, BALL_COLOR_1, BALL_COLOR_2});
    layOut(chain(1), 700, {BALL_COLOR_0, BALL_COLOR_1, BALL_COLOR_2, BALL_COLOR_3});
    // 996 + 3 reaches the last point: the head is hidden and taken away.
    step();
    EXPECT_TRUE(scene->lost);
    EXPECT_FALSE(scene->generating);
    EXPECT_EQ(chain(0)->getBalls().size(), 2u);
    step();
    EXPECT_EQ(chain(0)->getSeqState(), SEQ_RUSH);
    EXPECT_EQ(chain(1)->getSeqState(), SEQ_RUSH);
    EXPECT_FALSE(BallSeqControl::canShoot());

    int frames = 0;
    while (!BallSeqControl::isTaskOver() && frames < 200) {
        const int before =
            chain(1)->getBalls().empty() ? 0 : chain(1)->getBalls().front()->getCurrentPoint();
        step();
        ++frames;
        if (!chain(1)->getBalls().empty() && before > 0 &&
            chain(1)->getBalls().front()->getCurrentPoint() > before) {
            EXPECT_EQ(chain(1)->getBalls().front()->getCurrentPoint() - before, 26);
        }
    }
    EXPECT_TRUE(BallSeqControl::isTaskOver());
    EXPECT_EQ(chain(0)->getSeqState(), SEQ_FINISHED);
    EXPECT_EQ(chain(1)->getSeqState(), SEQ_FINISHED);
    EXPECT_TRUE(chain(1)->getBalls().empty());
}

TEST_F(ChainMovementTest, RushWaitsForBurstsToFinish) {
    BallSeq* seq = oneChain();
    startTask(0, 3, 1, 4);
    layOut(seq, 800, {BALL_COLOR_0, BALL_COLOR_1, BALL_COLOR_2});
    seq->bombFront(1);
    ASSERT_EQ(scene->elimAnimCount, 1);
    scene->lost = true;
    step();
    EXPECT_EQ(seq->getSeqState(), SEQ_RUSH);
    EXPECT_EQ(pointsOf(seq), (std::vector<int>{748, 696}));
    step(13);
    EXPECT_EQ(scene->elimAnimCount, 0);
    const int before = pointsOf(seq).front();
    step();
    EXPECT_EQ(pointsOf(seq).front(), before + 26);
}

TEST_F(ChainMovementTest, QuotaIsSharedByTheChainsOfATask) {
    srand48(5);
    usePaths({straightPath(3000), straightPath(3000)});
    startTask(10, 2, 2, 4);
    step(200);
    const std::size_t total = chain(0)->getBalls().size() + chain(1)->getBalls().size();
    EXPECT_EQ(total, 10u);
    EXPECT_EQ(scene->generatedBallCount, 10);
    EXPECT_FALSE(scene->generating);
    EXPECT_GT(chain(0)->getBalls().size(), 0u);
    EXPECT_GT(chain(1)->getBalls().size(), 0u);
}

TEST_F(ChainMovementTest, RunCutByTheQuotaGoesOnInTheNextTask) {
    srand48(8);
    BallSeq* seq = oneChain(3000);
    startTask(4, 2, 1, 6, {PROP_FREEZE}, {6});
    step(100);
    ASSERT_EQ(seq->getBalls().size(), 4u);
    ASSERT_FALSE(scene->generating);
    const BALL_TYPE runColour = seq->getLastColor();
    EXPECT_EQ(seq->getRunRemaining(), 2);

    // Clear the chain and let the task end.
    seq->bombFront(10);
    step(20);
    ASSERT_TRUE(BallSeqControl::isTaskOver());
    ASSERT_EQ(seq->getSeqState(), SEQ_FINISHED);

    // The next task has only two colours; the old run still finishes first.
    startTask(6, 2, 1, 2, {PROP_FREEZE}, {1});
    EXPECT_FALSE(BallSeqControl::isTaskOver());
    step(200);
    // Head first: the first two balls of the task finish the old run.
    const std::vector<BALL_TYPE> colours = coloursOf(seq);
    ASSERT_EQ(colours.size(), 6u);
    EXPECT_EQ(colours[0], runColour);
    EXPECT_EQ(colours[1], runColour);
    EXPECT_NE(colours[2], runColour);
    for (std::size_t i = 2; i < colours.size(); ++i)
        EXPECT_LT(colours[i], BALL_COLOR_2) << i;
}

TEST_F(ChainMovementTest, AddRollBackMergesGapsAtOrInFront) {
    struct Case {
        const char* name;
        std::vector<BallSeq::Gap> before;  // pushed onto an empty stack, bottom first
        int index;
        int count;
        std::vector<BallSeq::Gap> after;
    };
    const Case cases[] = {
        {"a gap behind stays, shifted", {{9, 2}}, 5, 3, {{6, 2}, {5, 3}}},
        {"a gap at the run merges", {{7, 2}}, 5, 3, {{5, 5}}},
        {"a gap right behind the run merges", {{8, 1}}, 5, 3, {{5, 4}}},
        {"a gap in front merges", {{2, 1}}, 5, 3, {{5, 4}}},
        {"the front run leaves nothing to roll", {}, 0, 3, {}},
        {"the front run drops merged gaps", {{10, 2}, {2, 1}}, 0, 3, {{7, 2}}},
    };
    usePaths({straightPath(100)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RefPtr<BallSeq> seq(BallSeq::create(0, 0));
        // A gap far behind stays when a smaller one is recorded in front of it: pushing the
        // bottom one with the width of those above makes it land where the case wants it.
        int above = 0;
        for (std::size_t i = 1; i < c.before.size(); ++i)
            above += c.before[i].count;
        for (std::size_t i = 0; i < c.before.size(); ++i)
            seq->addRollBack(c.before[i].index + (i == 0 ? above : 0), c.before[i].count);
        ASSERT_EQ(seq->getGaps(), c.before);
        seq->addRollBack(c.index, c.count);
        EXPECT_EQ(seq->getGaps(), c.after);
    }
}

TEST_F(ChainMovementTest, HeadPushedOffWhileMakingRoomIsSimplyGone) {
    BallSeq* seq = oneChain(1000);
    startTask(0, 2, 1, 4);
    layOut(seq, 990, {BALL_COLOR_0, BALL_COLOR_1, BALL_COLOR_2});
    shootInto(seq, 1, BALL_COLOR_3);
    // The glide, then four frames of making room push the old head past the last point.
    step(5);
    EXPECT_FALSE(scene->lost);
    EXPECT_EQ(seq->getSeqState(), SEQ_MOVE);
    EXPECT_EQ(coloursOf(seq), (std::vector<BALL_TYPE>{BALL_COLOR_3, BALL_COLOR_1, BALL_COLOR_2}));
    EXPECT_EQ(pointsOf(seq), (std::vector<int>{990, 938, 886}));
}

TEST_F(ChainMovementTest, GapOfCSpacingsClosesIn2CFrames) {
    BallSeq* seq = oneChain();
    startTask(0, 2, 1, 4);
    layOut(seq, 900, {BALL_COLOR_0, BALL_COLOR_1, BALL_COLOR_2, BALL_COLOR_3, BALL_COLOR_0});
    // Two balls in front of a gap three spacings wide.
    openGapBefore(seq, 2, 156);
    seq->addRollBack(2, 3);
    seq->postTryEliminate(false, -1);
    ASSERT_EQ(seq->getSeqState(), SEQ_ROLL_BACK);
    step(5);
    EXPECT_EQ(seq->getSeqState(), SEQ_ROLL_BACK);
    EXPECT_EQ(pointsOf(seq)[0], 900 - 5 * 26);
    step();
    EXPECT_EQ(seq->getSeqState(), SEQ_MOVE);
    EXPECT_EQ(pointsOf(seq), (std::vector<int>{744, 692, 640, 588, 536}));
    EXPECT_EQ(sounds->count("Audio/rollback.mp3"), 1);
}

}  // namespace
