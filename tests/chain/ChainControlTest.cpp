/*
 * Checks the rules that span a level's chains: which of them a task sets moving, when the task
 * counts as over, when a shot is allowed, and which chain takes a shot, a bomb or a power-up. A
 * case usually sets the paths, starts a task, lays balls out by hand, and then calls
 * BallSeqControl directly or runs whole frames with step(). The chain list and the task-over mark
 * are shared static state, so paths must be set before a chain is fetched or a task started.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "ChainFixture.h"
#include "chain/BallSeqControl.h"

namespace {

using ChainControlTest = ChainTest;

TEST_F(ChainControlTest, InitMakesOneIdleChainPerPath) {
    usePaths({straightPath(800), straightPath(900), bentPath(500, 500)});
    // Stops the case here on a wrong count, since chain(i) below throws for an index with no
    // chain.
    ASSERT_EQ(BallSeqControl::ballSeqs.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(chain(i)->getSeqState(), SEQ_FINISHED);
        EXPECT_EQ(chain(i)->getPathIndex(), i);
        // Compares addresses, not contents: a chain must refer to the level's own path rather than
        // hold a copy.
        EXPECT_EQ(&chain(i)->getPath(), &DataManager::getCurrentPathByIndex(i));
    }
    // A second level replaces the chains.
    usePaths({straightPath(800)});
    EXPECT_EQ(BallSeqControl::ballSeqs.size(), 1u);
}

TEST_F(ChainControlTest, TaskTakesTheGivenNumberOfChainsAtRandom) {
    usePaths({straightPath(800), straightPath(800), straightPath(800)});
    std::set<std::set<int>> pairs;
    for (long seed = 1; seed <= 30; ++seed) {
        srand48(seed);
        // Puts the chains back to idle so that a chain still moving from the previous seed is not
        // counted as chosen by this one.
        for (BallSeq* seq : BallSeqControl::ballSeqs)
            seq->setSeqState(SEQ_FINISHED);
        MyTaskData* task = startTask(30, 2, 2, 4);
        EXPECT_EQ(task, scene->currentTask.get());
        std::set<int> moving;
        for (int i = 0; i < 3; ++i) {
            if (chain(i)->getSeqState() == SEQ_MOVE) {
                moving.insert(i);
                EXPECT_EQ(chain(i)->getVelocity(), 2);
            }
        }
        EXPECT_EQ(moving.size(), 2u) << seed;
        pairs.insert(moving);
    }
    // Three chains give three possible pairs, {0,1}, {0,2} and {1,2}, and the 30 seeds together
    // must produce each of them.
    EXPECT_EQ(pairs.size(), 3u);

    // More active paths than paths: every chain takes part.
    for (BallSeq* seq : BallSeqControl::ballSeqs)
        seq->setSeqState(SEQ_FINISHED);
    startTask(30, 2, 5, 4);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(chain(i)->getSeqState(), SEQ_MOVE);
}

TEST_F(ChainControlTest, ResetClearsTheTaskOverMark) {
    usePaths({straightPath(800)});
    // The only chain is idle after usePaths, so this one call is enough to set the mark that
    // startTask then has to clear through reset.
    BallSeqControl::updateTaskOver();
    EXPECT_TRUE(BallSeqControl::isTaskOver());
    startTask(5, 2, 1, 4);
    EXPECT_FALSE(BallSeqControl::isTaskOver());
}

TEST_F(ChainControlTest, TaskIsOverOnlyWhenEveryChainHasFinished) {
    usePaths({straightPath(800), straightPath(800)});
    // Chain 0 is still finished from its creation, so chain 1 alone holds the task open.
    chain(1)->setSeqState(SEQ_MOVE);
    BallSeqControl::updateTaskOver();
    EXPECT_FALSE(BallSeqControl::isTaskOver());
    chain(1)->setSeqState(SEQ_FINISHED);
    BallSeqControl::updateTaskOver();
    EXPECT_TRUE(BallSeqControl::isTaskOver());
    // It never clears itself.
    chain(1)->setSeqState(SEQ_MOVE);
    BallSeqControl::updateTaskOver();
    EXPECT_TRUE(BallSeqControl::isTaskOver());
}

TEST_F(ChainControlTest, CanShootUnlessEveryChainIsBusy) {
    // Has to come before usePaths, as it needs an empty chain list.
    EXPECT_FALSE(BallSeqControl::canShoot());  // no chains at all
    usePaths({straightPath(800), straightPath(800)});
    EXPECT_TRUE(BallSeqControl::canShoot());
    for (SeqState busy : {SEQ_ROLL_BACK, SEQ_MAKE_ROOM, SEQ_RUSH}) {
        chain(0)->setSeqState(busy);
        chain(1)->setSeqState(SEQ_ROLL_BACK);
        EXPECT_FALSE(BallSeqControl::canShoot()) << busy;
    }
    // Chain 0 is still in SEQ_RUSH from the last pass of the loop, so one free chain is enough to
    // allow a shot.
    chain(1)->setSeqState(SEQ_MOVE);
    EXPECT_TRUE(BallSeqControl::canShoot());
}

TEST_F(ChainControlTest, CanShootAgainOnceARollBackEnds) {
    usePaths({straightPath(2000)});
    startTask(0, 2, 1, 4);
    BallSeq* seq = chain();
    layOut(seq, 900, {BALL_COLOR_0, BALL_COLOR_1, BALL_COLOR_2});
    // Leaves the balls at 900, 796 and 744. The move only makes the space; addRollBack then
    // records it as a gap of one spacing in front of ball 1.
    openGapBefore(seq, 1, 52);
    seq->addRollBack(1, 1);
    seq->postTryEliminate(false, -1);
    EXPECT_FALSE(BallSeqControl::canShoot());
    // A roll back covers 26 points a frame, so the 52-point gap is closed after two frames.
    step(2);
    EXPECT_EQ(seq->getSeqState(), SEQ_MOVE);
    EXPECT_TRUE(BallSeqControl::canShoot());
}

TEST_F(ChainControlTest, RandomAvailableColourIsAColourOnTheBoard) {
    usePaths({straightPath(2000), straightPath(2000)});
    EXPECT_EQ(BallSeqControl::getRandomAvailableBallType(), BALL_NONE);
    EXPECT_TRUE(BallSeqControl::getAvailableBallTypes().empty());

    layOut(chain(0), 900, {BALL_COLOR_5, BALL_COLOR_5, BALL_COLOR_5, BALL_COLOR_5});
    layOut(chain(1), 900, {BALL_COLOR_2});
    EXPECT_EQ(BallSeqControl::getAvailableBallTypes(),
              (std::set<BALL_TYPE>{BALL_COLOR_2, BALL_COLOR_5}));
    srand48(21);
    std::map<BALL_TYPE, int> drawn;
    for (int i = 0; i < 400; ++i)
        ++drawn[BallSeqControl::getRandomAvailableBallType()];
    // Must precede the lookups below, because operator[] would add a missing colour with a count
    // of 0.
    ASSERT_EQ(drawn.size(), 2u);
    // Each colour on the board is as likely, however many balls it has.
    EXPECT_NEAR(drawn[BALL_COLOR_2], 200, 40);
    // Weighting by balls would give colour 2, with one ball of five, about 80 of the 400 draws,
    // far outside 200 plus or minus 40.
    EXPECT_NEAR(drawn[BALL_COLOR_5], 200, 40);
}

TEST_F(ChainControlTest, EarlierPathWinsAShotTouchingTwoChains) {
    // Both paths run along y = 600; path 1 is shifted so that its head sits 40 units past
    // the head of path 0.
    DataManager::Path shifted;
    for (int i = 0; i < 2000; ++i)
        shifted.emplace_back(static_cast<float>(i) + 40, 600.0f);
    usePaths({straightPath(2000), shifted});
    // A target of 0 adds nothing to the quota, so no new ball enters and the sizes checked below
    // change only through the shot.
    startTask(0, 2, 2, 4);
    layOut(chain(0), 900, {BALL_COLOR_0, BALL_COLOR_1});
    layOut(chain(1), 900, {BALL_COLOR_2, BALL_COLOR_3});
    // The heads are laid at x = 900 and x = 940, so the shot is 20 units from both and distance
    // cannot decide between them.
    fly(BALL_COLOR_4, {920, 600});
    step();
    EXPECT_EQ(chain(0)->getBalls().size(), 3u);
    EXPECT_EQ(chain(1)->getBalls().size(), 2u);
    EXPECT_EQ(scene->flyingBall, nullptr);
}

TEST_F(ChainControlTest, BusyChainsLetTheShotFlyThrough) {
    usePaths({straightPath(2000)});
    startTask(0, 2, 1, 4);
    layOut(chain(), 600, {BALL_COLOR_0, BALL_COLOR_1});
    chain()->setSeqState(SEQ_ROLL_BACK);
    // Point 600 of this path is at x = 600, so the shot lies right on the head and only the
    // chain's busy state can keep it from joining.
    Ball* shot = fly(BALL_COLOR_4, {600, 600});
    step();
    EXPECT_EQ(scene->flyingBall, shot);
    EXPECT_EQ(chain()->getBalls().size(), 2u);
}

TEST_F(ChainControlTest, BombBlowsUpTheFrontOfEveryChain) {
    scene->bombRequest = true;
    BallSeqControl::update();  // no chains: the request still goes
    EXPECT_FALSE(scene->bombRequest);

    usePaths({straightPath(2000), straightPath(2000)});
    startTask(0, 2, 2, 4);
    // Twelve balls are more than one bomb takes from a chain: ten go and two stay. The other chain
    // has only three and is emptied.
    layOut(chain(0), 1500, std::vector<BALL_TYPE>(12, BALL_COLOR_1));
    layOut(chain(1), 900, {BALL_COLOR_0, BALL_COLOR_2, BALL_COLOR_3});
    scene->bombRequest = true;
    step();
    EXPECT_FALSE(scene->bombRequest);
    EXPECT_EQ(chain(0)->getBalls().size(), 2u);
    EXPECT_TRUE(chain(1)->getBalls().empty());
    // 19 + 18 + ... + 10 for the long chain, 19 + 18 + 17 for the short one.
    EXPECT_EQ(scene->getScore(), 145 + 54);
    // One sound for each ball removed, 10 + 3. The score, in contrast, starts again at 19 for the
    // second chain.
    EXPECT_EQ(sounds->count("Audio/bomb.mp3"), 13);
}

TEST_F(ChainControlTest, PowerUpGoesOnARandomBallOnce) {
    usePaths({straightPath(2000)});
    srand48(4);
    // The task offers a single kind of power-up, so the random part is which ball gets it, not
    // what it gets.
    startTask(0, 2, 1, 4, {PROP_LIGHTING});
    layOut(chain(), 900, {BALL_COLOR_0, BALL_COLOR_1, BALL_COLOR_2});
    scene->popRequest = true;
    BallSeqControl::genartePop();
    EXPECT_FALSE(scene->popRequest);
    int carriers = 0;
    for (Ball* ball : chain()->getBalls())
        carriers += ball->getPropType() == PROP_LIGHTING;
    EXPECT_EQ(carriers, 1);
}

TEST_F(ChainControlTest, PowerUpRequestWaitsForABall) {
    usePaths({straightPath(2000)});
    startTask(0, 2, 1, 4);
    scene->popRequest = true;
    // With no ball to carry the power-up the request has to stay set, so that a later call can
    // still serve it.
    BallSeqControl::genartePop();
    EXPECT_TRUE(scene->popRequest);
}

TEST_F(ChainControlTest, AdvanceHandsAPendingRequestOn) {
    usePaths({straightPath(2000)});
    startTask(0, 2, 1, 4, {PROP_SLOW});
    layOut(chain(), 900, {BALL_COLOR_0});
    scene->popRequest = true;
    // Runs a whole frame instead of calling genartePop, to show that the normal update serves the
    // request too. With one ball and one kind of power-up the result does not depend on the draw.
    step();
    EXPECT_FALSE(scene->popRequest);
    EXPECT_EQ(chain()->getBalls().front()->getPropType(), PROP_SLOW);
}

}  // namespace
