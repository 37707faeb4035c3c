#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "ChainFixture.h"
#include "chain/BallSeqControl.h"

namespace {

class ShotTest : public ChainTest {
  protected:
    // One chain on a long straight path, a task with more balls to come, and the chain laid
    // out with `colours` (head first), the head at `headPoint`.
    BallSeq* chainOf(const std::vector<BALL_TYPE>& colours, int headPoint = 1200) {
        usePaths({straightPath(2500)});
        startTask(1000, 1, 1, 6);
        scene->ballQuota = 0;  // no ball enters while the rules are watched
        layOut(chain(), headPoint, colours);
        return chain();
    }
    // Puts `prop` on ball `index` and shoots it from behind.
    void hitCarrier(BallSeq* seq, int index, PROP_TYPE prop, BALL_TYPE shotColour = BALL_COLOR_5) {
        seq->getBalls()[static_cast<std::size_t>(index)]->addProp(prop);
        shootInto(seq, index + 1, shotColour);
        step();
    }
};

std::vector<BALL_TYPE> repeat(std::initializer_list<BALL_TYPE> pattern, int times) {
    std::vector<BALL_TYPE> out;
    for (int i = 0; i < times; ++i)
        out.insert(out.end(), pattern);
    return out;
}

TEST_F(ShotTest, FirstBallInListOrderWinsNotTheNearest) {
    BallSeq* seq = chainOf({BALL_COLOR_0, BALL_COLOR_1, BALL_COLOR_2});
    // The head carries a power-up; the second ball does not. The shot is 40 units behind the
    // head and 12 in front of the second ball: both are within reach, the head comes first.
    seq->getBalls().front()->addProp(PROP_SLOW);
    fly(BALL_COLOR_3, {1160, 600});
    step();
    EXPECT_EQ(seq->getSlowFrames(), ChainRules::kPropFrames - 1);
    EXPECT_EQ(coloursOf(seq), (std::vector<BALL_TYPE>{BALL_COLOR_0, BALL_COLOR_1, BALL_COLOR_2}));
    EXPECT_EQ(scene->flyingBall, nullptr);
}

TEST_F(ShotTest, SideIsChosenByTheNeighbourPointsAndATieGoesInFront) {
    struct Case {
        const char* name;
        engine::Vec2 shot;
        std::size_t place;
    };
    const Case cases[] = {
        {"exactly halfway (above the ball)", {1148, 630}, 1},
        {"a little ahead", {1149, 630}, 1},
        {"a little behind", {1147, 630}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The shot hits the second ball (at point 1148) from above.
        BallSeq* seq = chainOf({BALL_COLOR_0, BALL_COLOR_1, BALL_COLOR_2}, 1200);
        seq->getBalls()[0]->setPosition(1200, 700);  // keep the head out of reach
        fly(BALL_COLOR_4, c.shot);
        step();
        ASSERT_EQ(seq->getBalls().size(), 4u);
        EXPECT_EQ(seq->getBalls()[c.place]->getBallType(), BALL_COLOR_4);
        BallSeqControl::ballSeqs.clear();
    }
}

TEST_F(ShotTest, JoiningGlidesThenMakesRoomInFourFrames) {
    BallSeq* seq = chainOf({BALL_COLOR_0, BALL_COLOR_1, BALL_COLOR_2});
    seq->getBalls()[0]->setPosition(1200, 800);  // keep the head out of reach
    // Above and a little behind the second ball (point 1148): it joins behind it, at the
    // third ball's point + 52, which is (1148, 600).
    Ball* shot = fly(BALL_COLOR_3, {1140, 640});
    const float distance = shot->getPosition().distance({1148, 600});
    const int glideFrames = static_cast<int>(std::ceil(distance / 13));
    ASSERT_GT(glideFrames, 2);
    step();
    ASSERT_EQ(seq->getBalls().size(), 4u);
    EXPECT_EQ(seq->getBalls()[2], shot);
    EXPECT_EQ(seq->getSeqState(), SEQ_MAKE_ROOM);
    EXPECT_TRUE(seq->getInserting());
    EXPECT_EQ(shot->getCurrentPoint(), 1148);
    EXPECT_EQ(scene->flyingBall, nullptr);
    EXPECT_EQ(scene->progressTotal, 1);
    EXPECT_EQ(sounds->count("Audio/collision.mp3"), 1);

    // The glide takes distance / 13 frames, the hit frame included; the chain waits.
    step(glideFrames - 2);
    EXPECT_TRUE(seq->getInserting());
    EXPECT_EQ(seq->getBalls()[1]->getCurrentPoint(), 1148);
    step();
    EXPECT_FALSE(seq->getInserting());
    EXPECT_EQ(shot->getPosition(), engine::Vec2(1148, 600));
    // Then four frames of 13 points move the balls in front by one spacing.
    step(3);
    EXPECT_EQ(seq->getSeqState(), SEQ_MAKE_ROOM);
    EXPECT_EQ(seq->getBalls()[1]->getCurrentPoint(), 1148 + 39);
    step();
    EXPECT_EQ(seq->getSeqState(), SEQ_MOVE);
    EXPECT_EQ(pointsOf(seq), (std::vector<int>{1252, 1200, 1148, 1096}));
}

TEST_F(ShotTest, HitOnTheHeadFromTheFrontChecksAtOnce) {
    BallSeq* seq = chainOf({BALL_COLOR_2, BALL_COLOR_2, BALL_COLOR_1});
    shootInto(seq, 0, BALL_COLOR_2);
    step();
    EXPECT_EQ(coloursOf(seq), std::vector<BALL_TYPE>{BALL_COLOR_1});
    EXPECT_NE(seq->getSeqState(), SEQ_MAKE_ROOM);
    EXPECT_FALSE(seq->getInserting());
    EXPECT_EQ(scene->getScore(), 33);
}

TEST_F(ShotTest, LightningReachesElevenBallsAroundTheCarrier) {
    struct Case {
        int chainLength;
        int carrier;
        int first;
        int count;
    };
    const Case cases[] = {
        {20, 3, 0, 10},                    // short on the head side: the first ten go
        {20, 5, 0, 11},                    // five on each side
        {20, 9, 4, 11}, {20, 17, 10, 10},  // short on the tail side
        {8, 4, 0, 8},                      // a short chain goes whole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "carrier " << c.carrier << " of " << c.chainLength);
        std::vector<BALL_TYPE> colours;
        for (int i = 0; i < c.chainLength; ++i)
            colours.push_back(static_cast<BALL_TYPE>(i % 5));
        BallSeq* seq = chainOf(colours, 1400);
        std::vector<Ball*> balls(seq->getBalls().begin(), seq->getBalls().end());
        const int score = scene->getScore();
        hitCarrier(seq, c.carrier, PROP_LIGHTING);
        ASSERT_EQ(static_cast<int>(seq->getBalls().size()), c.chainLength - c.count);
        for (int i = 0; i < c.chainLength; ++i) {
            const bool gone = i >= c.first && i < c.first + c.count;
            EXPECT_EQ(seq->getBalls().contains(balls[static_cast<std::size_t>(i)]), !gone) << i;
        }
        // Worth count + 9 down to 10, and a gap to close when balls stay in front.
        EXPECT_EQ(scene->getScore() - score, c.count * (c.count + 19) / 2);
        EXPECT_EQ(seq->getSeqState(), c.first > 0 ? SEQ_ROLL_BACK : SEQ_MOVE);
        EXPECT_EQ(scene->flyingBall, nullptr);
        BallSeqControl::ballSeqs.clear();
    }
}

TEST_F(ShotTest, ColourChangeRecoloursTheReachAndRemovesNothing) {
    BallSeq* seq = chainOf(repeat({BALL_COLOR_0, BALL_COLOR_1}, 8));
    hitCarrier(seq, 2, PROP_CHANGE_COLOR);
    const std::vector<BALL_TYPE> colours = coloursOf(seq);
    ASSERT_EQ(colours.size(), 16u);
    for (std::size_t i = 0; i < colours.size(); ++i)
        EXPECT_EQ(colours[i], i < 10 ? BALL_COLOR_0 : (i % 2 ? BALL_COLOR_1 : BALL_COLOR_0)) << i;
    EXPECT_EQ(seq->getSeqState(), SEQ_MOVE);
    EXPECT_EQ(scene->getScore(), 0);
}

TEST_F(ShotTest, SameColourTakesEveryBallOfTheCarriersColour) {
    BallSeq* seq = chainOf({BALL_COLOR_3, BALL_COLOR_1, BALL_COLOR_3, BALL_COLOR_1});
    hitCarrier(seq, 1, PROP_SAME_COLOR);
    EXPECT_EQ(coloursOf(seq), (std::vector<BALL_TYPE>{BALL_COLOR_3, BALL_COLOR_3}));
    EXPECT_EQ(scene->getScore(), 10 + 11);
}

TEST_F(ShotTest, CoinCarrierOnAStarredLevelGivesExactlyOne) {
    for (int stars : {1, 3}) {
        DataManager::setCurrentStar(stars);
        for (long seed : {1L, 2L, 3L}) {
            srand48(seed);
            const int coins = DataManager::getMyCoins();
            BallSeq* seq = chainOf({BALL_COLOR_0, BALL_COLOR_1, BALL_COLOR_2});
            hitCarrier(seq, 1, PROP_COIN);
            EXPECT_EQ(seq->getBalls().size(), 3u);
            // One coin is credited 0.2 s (12 frames) after the hit.
            step(10);
            EXPECT_EQ(DataManager::getMyCoins(), coins);
            step(2);
            EXPECT_EQ(DataManager::getMyCoins(), coins + 1) << stars << " " << seed;
            BallSeqControl::ballSeqs.clear();
        }
    }
}

TEST_F(ShotTest, CoinCarrierWithoutStarsGivesOneToTen) {
    std::set<int> seen;
    for (long seed = 1; seed <= 40; ++seed) {
        srand48(seed);
        const int coins = DataManager::getMyCoins();
        BallSeq* seq = chainOf({BALL_COLOR_0, BALL_COLOR_1, BALL_COLOR_2});
        hitCarrier(seq, 1, PROP_COIN);
        step(130);
        const int gained = DataManager::getMyCoins() - coins;
        EXPECT_GE(gained, 1);
        EXPECT_LE(gained, 10);
        seen.insert(gained);
        BallSeqControl::ballSeqs.clear();
    }
    EXPECT_GT(seen.size(), 5u);
}

TEST_F(ShotTest, SpeedPowerUpsCancelEachOther) {
    struct Case {
        PROP_TYPE first;
        PROP_TYPE second;
        int freeze, slow, fast;
    };
    const Case cases[] = {
        {PROP_FREEZE, PROP_SLOW, 0, 359, 0},
        {PROP_SLOW, PROP_FAST, 0, 0, 359},
        {PROP_FAST, PROP_FREEZE, 359, 0, 0},
        {PROP_FREEZE, PROP_FREEZE, 718, 0, 0},  // the same one adds up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " then " << c.second);
        BallSeq* seq = chainOf({BALL_COLOR_0, BALL_COLOR_1, BALL_COLOR_2});
        hitCarrier(seq, 1, c.first);
        hitCarrier(seq, 1, c.second);
        EXPECT_EQ(seq->getFreezeFrames(), c.freeze);
        EXPECT_EQ(seq->getSlowFrames(), c.slow);
        EXPECT_EQ(seq->getFastFrames(), c.fast);
        BallSeqControl::ballSeqs.clear();
    }
}

TEST_F(ShotTest, PowerUpHitDiscardsTheShotAndLeavesTheComboAlone) {
    for (PROP_TYPE prop : {PROP_FREEZE, PROP_SLOW, PROP_FAST, PROP_CHANGE_COLOR, PROP_LIGHTING}) {
        SCOPED_TRACE(prop);
        BallSeq* seq = chainOf(repeat({BALL_COLOR_0, BALL_COLOR_1}, 3));
        engine::RefPtr<Ball> carrier(seq->getBalls()[1]);
        scene->comboCount = 2;
        scene->rollbackComboCount = 1;
        hitCarrier(seq, 1, prop);
        EXPECT_EQ(scene->comboCount, 2);
        EXPECT_EQ(scene->rollbackComboCount, 1);
        EXPECT_EQ(scene->flyingBall, nullptr);
        EXPECT_EQ(scene->progressTotal, 0);
        EXPECT_EQ(carrier->getPropType(), PROP_NONE);
        EXPECT_EQ(carrier->getPropSprite(), nullptr);
        for (Ball* ball : seq->getBalls())
            EXPECT_NE(ball->getBallType(), BALL_COLOR_5);
        BallSeqControl::ballSeqs.clear();
    }
}

TEST_F(ShotTest, FreezeFlashesOverTheCentre) {
    BallSeq* seq = chainOf({BALL_COLOR_0, BALL_COLOR_1});
    const std::size_t children = scene->getChildrenCount();
    hitCarrier(seq, 0, PROP_FREEZE);
    ASSERT_EQ(scene->getChildrenCount(), children + 1);
    engine::Node* flash = scene->getChildren().back();
    EXPECT_EQ(flash->getPosition(), engine::Vec2(360, 640));
    EXPECT_EQ(flash->getLocalZOrder(), 12);
    step(30);
    EXPECT_EQ(scene->getChildrenCount(), children);
}

TEST_F(ShotTest, ShotAtTheVeryEndOfThePathIsDiscardedButTheChainStillMakesRoom) {
    usePaths({straightPath(1000)});
    startTask(0, 1, 1, 4);
    BallSeq* seq = chain();
    layOut(seq, 960, {BALL_COLOR_1, BALL_COLOR_2, BALL_COLOR_2});
    // Joining in front of the head would need point 1012, beyond the last point.
    Ball* shot = shootInto(seq, 0, BALL_COLOR_2);
    engine::RefPtr<Ball> keep(shot);
    scene->comboCount = 3;
    step();
    EXPECT_EQ(shot->getParent(), nullptr);
    EXPECT_EQ(scene->flyingBall, nullptr);
    EXPECT_EQ(coloursOf(seq), (std::vector<BALL_TYPE>{BALL_COLOR_1, BALL_COLOR_2, BALL_COLOR_2}));
    EXPECT_EQ(scene->progressTotal, 0);
    // The check still ran where the ball would have gone: the head alone, no match.
    EXPECT_EQ(scene->comboCount, 0);
    EXPECT_EQ(sounds->count("Audio/collision.mp3"), 1);
}

}  // namespace
