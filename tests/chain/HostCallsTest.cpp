// The chains against a recording host: no screen, no pictures, no running scene. What the
// chains report, and in which order within a frame, is part of the rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingHost.h"
#include "chain/Ball.h"
#include "chain/BallSeq.h"
#include "chain/BallSeqControl.h"
#include "data/DataManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Director.h"

namespace {

constexpr BALL_TYPE A = BALL_COLOR_0;
constexpr BALL_TYPE B = BALL_COLOR_1;
constexpr BALL_TYPE C = BALL_COLOR_2;

class HostCallsTest : public ::testing::Test {
  protected:
    HostCallsTest() {
        // Balls run their actions through the scene host the director installs; no scene
        // runs, and the director draws nothing without a view.
        engine::Director::getInstance();
        DataManager::resetForTests();
        BallSeqControl::host = &host;
        host.generating = false;
    }
    ~HostCallsTest() override {
        BallSeqControl::ballSeqs.clear();
        BallSeqControl::host = nullptr;
        DataManager::resetForTests();
        // No frame has drained what the chains made.
        engine::AutoreleasePool::getInstance().clear();
    }

    // `count` straight paths along y = 600 (path i at y = 600 + 100 i), each with a standing
    // chain moving normally.
    void usePaths(int count) {
        DataManager::_paths.clear();
        for (int p = 0; p < count; ++p) {
            DataManager::Path path;
            for (int i = 0; i < 2000; ++i)
                path.emplace_back(static_cast<float>(i), 600.0f + 100.0f * static_cast<float>(p));
            DataManager::_paths.push_back(path);
        }
        BallSeqControl::init(0, count);
        BallSeqControl::reset(count);
    }

    // Balls of `colours`, head first, the head at point 800 and each next one a spacing behind.
    static void layOut(BallSeq* seq, const std::vector<BALL_TYPE>& colours) {
        int point = 800;
        for (BALL_TYPE colour : colours) {
            Ball* ball = Ball::create(colour);
            seq->paushBack(ball);
            ball->moveToPoint(point, seq->getPath());
            point -= ChainRules::kSpacing;
        }
    }

    // A B ball joining `seq` behind its ball at point 644; the glide into place is taken as
    // over at once.
    void shootBehindPoint644(BallSeq* seq) {
        Ball* shot = Ball::create(B);
        shot->setPosition(620, seq->getPath().front().y);
        host.flyingBall = shot;
        BallSeqControl::update();
        seq->setInserting(false);
    }

    static void step(int frames) {
        for (int i = 0; i < frames; ++i)
            BallSeqControl::update();
    }

    static std::vector<BALL_TYPE> coloursOf(const BallSeq* seq) {
        std::vector<BALL_TYPE> colours;
        for (const Ball* ball : seq->getBalls())
            colours.push_back(ball->getBallType());
        return colours;
    }

    RecordingHost host;
};

TEST_F(HostCallsTest, AShotComboThenARollBackComboReportInTheirOrder) {
    usePaths(1);
    BallSeq* seq = BallSeqControl::ballSeqs.at(0);
    layOut(seq, {A, A, B, B, A, C});

    shootBehindPoint644(seq);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(host.progressTotal, 1);
    // Room for the shot is made in four frames of 13 points; then its run of three goes,
    // worth 12, 11 and 10 from the head side.
    step(4);
    const std::vector<std::string> shotCombo = {"addComboElimnate",
                                                "showScoreEffect 12",
                                                "addEliminatedNumber",
                                                "showScoreEffect 11",
                                                "addEliminatedNumber",
                                                "showScoreEffect 10",
                                                "addEliminatedNumber",
                                                "runAfter",
                                                "askCannonForAvailableColours"};
    EXPECT_EQ(host.calls, shotCombo);
    EXPECT_EQ(coloursOf(seq), (std::vector<BALL_TYPE>{A, A, A, C}));

    // The chain pauses until the timed call comes; then the gap closes in six frames of 26
    // points and the three A that met go as a roll-back combo, which shows its banner first.
    step(3);
    EXPECT_EQ(host.calls, shotCombo);
    host.runTimedCalls();
    step(6);
    std::vector<std::string> both = shotCombo;
    for (const char* call :
         {"addRollbackComboElimnate", "showComboEffect", "showScoreEffect 12",
          "addEliminatedNumber", "showScoreEffect 11", "addEliminatedNumber", "showScoreEffect 10",
          "addEliminatedNumber", "runAfter", "askCannonForAvailableColours"})
        both.emplace_back(call);
    EXPECT_EQ(host.calls, both);
    EXPECT_EQ(coloursOf(seq), std::vector<BALL_TYPE>{C});
    EXPECT_EQ(host.comboCount, 1);
    EXPECT_EQ(host.rollbackComboCount, 1);
    EXPECT_EQ(seq->getSeqState(), SEQ_MOVE);
}

TEST_F(HostCallsTest, APowerUpAskedForByAComboIsPutOnByALaterChainOfTheSameFrame) {
    struct Case {
        const char* name;
        std::size_t comboChain;
        bool putOnInTheSameFrame;
    };
    // The chains run in path order: only a chain after the one with the combo takes the
    // request in that frame; before it, the request waits for the next frame.
    const Case cases[] = {{"combo on the first chain", 0, true},
                          {"combo on the last chain", 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.currentTask = MyTaskData::create(30, 0, 2, 3, {PROP_SLOW}, {3});
        host.comboAsksForPowerUp = true;
        host.popRequest = false;
        usePaths(2);
        BallSeq* combo = BallSeqControl::ballSeqs.at(c.comboChain);
        layOut(BallSeqControl::ballSeqs.at(0), {A, A, B, B, A, C});
        layOut(BallSeqControl::ballSeqs.at(1), {A, A, B, B, A, C});
        shootBehindPoint644(combo);
        step(3);
        ASSERT_FALSE(host.popRequest);

        step(1);
        EXPECT_GT(host.comboCount, 0);
        EXPECT_EQ(host.popRequest, !c.putOnInTheSameFrame);
        step(1);
        EXPECT_FALSE(host.popRequest);
        int carriers = 0;
        for (BallSeq* seq : BallSeqControl::ballSeqs)
            for (const Ball* ball : seq->getBalls())
                carriers += ball->getPropType() == PROP_SLOW ? 1 : 0;
        EXPECT_EQ(carriers, 1);
        host.comboCount = 0;
    }
}

}  // namespace
