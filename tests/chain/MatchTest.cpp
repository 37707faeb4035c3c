#include <gtest/gtest.h>

#include "ChainFixture.h"
#include "chain/BallSeqControl.h"
#include "shooter/Cannon.h"

namespace {

constexpr BALL_TYPE R = BALL_COLOR_0;
constexpr BALL_TYPE B = BALL_COLOR_1;
constexpr BALL_TYPE G = BALL_COLOR_2;
constexpr BALL_TYPE Y = BALL_COLOR_3;

class MatchTest : public ChainTest {
  protected:
    // One chain on a long straight path, laid out with `colours` (head first) from
    // `headPoint`, in a task with no balls left to enter (the generating flag stays set until
    // the chain next advances normally and finds the quota used up).
    BallSeq* chainOf(const std::vector<BALL_TYPE>& colours, int headPoint = 1200,
                     int pathLength = 2500) {
        usePaths({straightPath(pathLength)});
        startTask(0, 1, 1, 4);
        layOut(chain(), headPoint, colours);
        return chain();
    }
    // Shoots a ball of `colour` into `place` of `seq` and plays until the chain is calm.
    void shootAndSettle(BallSeq* seq, int place, BALL_TYPE colour) {
        shootInto(seq, place, colour);
        ASSERT_TRUE(stepUntilCalm(seq));
    }
};

TEST_F(MatchTest, ThreeInARowGoWorthThirtyThree) {
    BallSeq* seq = chainOf({B, R, R, B});
    shootAndSettle(seq, 2, R);
    EXPECT_EQ(coloursOf(seq), (std::vector<BALL_TYPE>{B, B}));
    EXPECT_EQ(scene->getScore(), 33);
    EXPECT_EQ(scene->comboCount, 1);
    EXPECT_EQ(scene->eliminatedCount, 3);
    EXPECT_EQ(sounds->count("Audio/elimination.mp3"), 3);
}

TEST_F(MatchTest, RunValuesGrowWithLength) {
    struct Case {
        int length;
        int points;
    };
    for (Case c : {Case{3, 33}, Case{4, 46}, Case{5, 60}}) {
        std::vector<BALL_TYPE> colours(static_cast<std::size_t>(c.length), G);
        colours.push_back(B);
        BallSeq* seq = chainOf(colours);
        const int before = scene->getScore();
        seq->tryEliminateLinkedBall(0, true);
        EXPECT_EQ(scene->getScore() - before, c.points) << c.length;
        BallSeqControl::ballSeqs.clear();
    }
}

TEST_F(MatchTest, TwoInARowBreakTheStreak) {
    BallSeq* seq = chainOf({B, R, B});
    scene->comboCount = 5;
    scene->rollbackComboCount = 2;
    shootAndSettle(seq, 2, R);
    EXPECT_EQ(coloursOf(seq), (std::vector<BALL_TYPE>{B, R, R, B}));
    EXPECT_EQ(scene->comboCount, 0);
    EXPECT_EQ(scene->rollbackComboCount, 0);
    EXPECT_EQ(scene->getScore(), 0);
}

TEST_F(MatchTest, ClosedGapOfDifferentColoursRemovesNothing) {
    // Blue in front of the gap, a run of five reds behind it.
    BallSeq* seq = chainOf({G, B, R, R, R, R, R});
    seq->tryEliminateLinkedBall(2, false);
    EXPECT_EQ(seq->getBalls().size(), 7u);
    EXPECT_EQ(seq->getSeqState(), SEQ_MOVE);
}

TEST_F(MatchTest, ClosedGapJoiningTwoOfAColourRemovesNothing) {
    // R | G G (G) | R B: the three greens go, the red in front rolls back onto a single red.
    BallSeq* seq = chainOf({R, G, G, R, B});
    shootAndSettle(seq, 3, G);
    EXPECT_EQ(coloursOf(seq), (std::vector<BALL_TYPE>{R, R, B}));
    EXPECT_EQ(pointsOf(seq), (std::vector<int>{1096, 1044, 992}));
    EXPECT_EQ(scene->rollbackComboCount, 0);
    EXPECT_EQ(scene->getScore(), 33);
}

TEST_F(MatchTest, ClosedGapJoiningThreeOfAColourIsARollBackCombo) {
    // R R | G G (G) | R B: the greens go, the reds meet as three and go too.
    BallSeq* seq = chainOf({R, R, G, G, R, B});
    shootAndSettle(seq, 4, G);
    EXPECT_EQ(coloursOf(seq), std::vector<BALL_TYPE>{B});
    EXPECT_EQ(scene->comboCount, 1);
    EXPECT_EQ(scene->rollbackComboCount, 1);
    EXPECT_EQ(scene->getScore(), 66);
    // The front run went, no gap is left: the combo banner pays 2^1 x 100 a second later.
    step(70);
    EXPECT_EQ(scene->getScore(), 66 + 200);
    EXPECT_EQ(scene->rollbackComboCount, 0);
    EXPECT_EQ(sounds->count("Audio/rollback_combo.mp3"), 1);
}

TEST_F(MatchTest, ChainReactionRollsBackAgainAfterEachRemoval) {
    // B | R R | G G (G) | R Y Y: the greens go, the reds meet as three and go, then the blue
    // rolls back onto the yellows: each gap three spacings wide, each closed.
    BallSeq* seq = chainOf({B, R, R, G, G, R, Y, Y});
    shootAndSettle(seq, 5, G);
    EXPECT_EQ(coloursOf(seq), (std::vector<BALL_TYPE>{B, Y, Y}));
    const std::vector<int> points = pointsOf(seq);
    EXPECT_EQ(points[0] - points[1], 52);
    EXPECT_EQ(points[1] - points[2], 52);
    EXPECT_EQ(scene->rollbackComboCount, 1);
}

TEST_F(MatchTest, ColourfulShotTakesTheRunsOnBothSides) {
    // Two blues in front, one green behind: four balls go although no run has three.
    BallSeq* seq = chainOf({R, B, B, G, R});
    shootAndSettle(seq, 3, BALL_COLORFUL);
    EXPECT_EQ(coloursOf(seq), (std::vector<BALL_TYPE>{R, R}));
    EXPECT_EQ(scene->eliminatedCount, 4);
    EXPECT_EQ(scene->comboCount, 1);
}

TEST_F(MatchTest, ColourfulShotInFrontOfTheHeadTakesItselfAndTheRunBehind) {
    BallSeq* seq = chainOf({R, R, B});
    shootAndSettle(seq, 0, BALL_COLORFUL);
    EXPECT_EQ(coloursOf(seq), std::vector<BALL_TYPE>{B});
    EXPECT_EQ(scene->getScore(), 33);
}

TEST_F(MatchTest, SameColourQueuesItsGapsNearestTheHeadFirst) {
    BallSeq* seq = chainOf({R, G, R, R, G, R});
    const int score = scene->getScore();
    EXPECT_EQ(seq->tryEliminateAllSameColorBall(R), 4);
    EXPECT_EQ(scene->getScore() - score, 10 + 11 + 12 + 13);
    EXPECT_EQ(coloursOf(seq), (std::vector<BALL_TYPE>{G, G}));
    // (1, 2) is taken off the stack at once; (2, 1) waits below it.
    EXPECT_EQ(seq->getGaps(), (std::vector<BallSeq::Gap>{{2, 1}}));
    EXPECT_EQ(seq->getSeqState(), SEQ_ROLL_BACK);
    EXPECT_EQ(pointsOf(seq), (std::vector<int>{1148, 992}));

    // The first green rolls back 104 points onto the second, then both roll back 52.
    step(15);  // the quarter-second pause
    step(4);
    EXPECT_EQ(pointsOf(seq), (std::vector<int>{1044, 992}));
    step(2);
    EXPECT_EQ(pointsOf(seq), (std::vector<int>{992, 940}));
    EXPECT_EQ(seq->getSeqState(), SEQ_MOVE);
}

TEST_F(MatchTest, SameColourWithoutThatColourJustMoves) {
    BallSeq* seq = chainOf({G, B});
    EXPECT_EQ(seq->tryEliminateAllSameColorBall(R), 0);
    EXPECT_EQ(seq->getBalls().size(), 2u);
    EXPECT_EQ(seq->getSeqState(), SEQ_MOVE);
}

TEST_F(MatchTest, ClearingTheTailRollsTheRestBackByItsLength) {
    BallSeq* seq = chainOf({B, G, R, R});
    shootInto(seq, 4, R);
    step();
    step(5);  // glide and room-making are done at once behind the tail
    const std::vector<int> before = pointsOf(seq);
    ASSERT_EQ(coloursOf(seq), (std::vector<BALL_TYPE>{B, G}));
    ASSERT_TRUE(stepUntilCalm(seq));
    EXPECT_EQ(before[0] - pointsOf(seq)[0], 156);
    EXPECT_EQ(before[1] - pointsOf(seq)[1], 156);
}

TEST_F(MatchTest, BombTakesUpToItsCountFromTheHead) {
    BallSeq* seq = chainOf({R, G, B, Y});
    seq->bombFront(10);
    EXPECT_TRUE(seq->getBalls().empty());
    EXPECT_EQ(scene->getScore(), 19 + 18 + 17 + 16);
    EXPECT_EQ(seq->getSeqState(), SEQ_MOVE);
    EXPECT_FALSE(seq->isSettling());
    EXPECT_EQ(scene->comboCount, 0);

    BallSeq* other = chainOf({R, G, B, Y});
    other->bombFront(2);
    EXPECT_EQ(coloursOf(other), (std::vector<BALL_TYPE>{B, Y}));
    other->bombFront(0);
    EXPECT_EQ(other->getBalls().size(), 2u);
}

TEST_F(MatchTest, ClearingTheLastBallsPaysABonusAlongThePath) {
    // The front ball ends at point 1000 (after making room) on a path of 2000 points, with
    // no more balls to come.
    BallSeq* seq = chainOf({R, R}, 948, 2000);
    scene->generating = false;
    shootInto(seq, 2, R);
    step(10);
    EXPECT_TRUE(seq->getBalls().empty());
    // 33 for the run, then 19 pop-ups of 23 down to 5.
    EXPECT_EQ(scene->getScore(), 33 + (23 + 5) * 19 / 2);
}

TEST_F(MatchTest, ClearingBonusIsAtLeastOnePointAPopUp) {
    BallSeq* seq = chainOf({R, R, R}, 1900, 2000);
    scene->generating = false;
    seq->tryEliminateLinkedBall(0, true);
    // A = 1952: m = 48 x 50 / 2000 = 1, one pop-up at point 1999.
    EXPECT_EQ(scene->getScore(), 33 + 1);
}

TEST_F(MatchTest, CannonHearsOfCombosMissesAndColoursLeavingTheBoard) {
    BallSeq* seq = chainOf({B, R, R, B});
    engine::RefPtr<Cannon> cannon(Cannon::create());
    ASSERT_NE(cannon, nullptr);
    scene->cannon = cannon.get();
    cannon->moveWaiteToReady(R);
    ASSERT_NE(cannon->getWaitBall(), nullptr);
    scene->generating = false;

    // The reds go: a power step, and the cannon gives up red, the colour that left.
    shootAndSettle(seq, 2, R);
    ASSERT_EQ(coloursOf(seq), (std::vector<BALL_TYPE>{B, B}));
    EXPECT_EQ(cannon->getPowerValue(), 1);
    EXPECT_EQ(cannon->getWaitBall()->getBallType(), B);
    EXPECT_EQ(cannon->getReadyBallType(), B);

    // A shot that matches nothing empties the power.
    shootAndSettle(seq, 1, G);
    EXPECT_EQ(cannon->getPowerValue(), 0);
    scene->cannon = nullptr;
}

TEST_F(MatchTest, EveryThirdShotComboAsksForAPowerUp) {
    for (int combo = 1; combo <= 9; ++combo) {
        scene->popRequest = false;
        scene->addComboElimnate();
        EXPECT_EQ(scene->popRequest, combo % 3 == 0) << combo;
    }
}

}  // namespace
