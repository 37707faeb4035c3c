#include <gtest/gtest.h>

#include <memory>

#include "HeavyLevel.h"
#include "HeavyPlay.h"
#include "chain/Ball.h"
#include "chain/BallSeq.h"
#include "chain/BallSeqControl.h"
#include "chain/BallShading.h"
#include "engine/platform/Director.h"
#include "engine/platform/OffscreenView.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "play/PlayScene.h"
#include "support/MesaLeaks.h"

using namespace engine;

namespace {

constexpr long kSeed = 20261223;
constexpr int kPlayedFrames = 600;
// A board this full is a busy one: every ball its own draw call would be over the budget.
constexpr int kBusyBalls = 40;
constexpr unsigned kCallBudget = 100;

// Plays headless, then draws one frame of the play scene at 720 x 1280 offscreen.
class PlayDrawCallsTest : public ::testing::Test {
  protected:
    void TearDown() override {
        // GL objects go while their context lives; the render fixtures make their own view.
        Director::getInstance()->setRenderer(nullptr);
        Director::getInstance()->setOpenGLView(nullptr);
    }
    void drawOffscreen(FrameCapture& capture) {
        auto view = std::make_unique<OffscreenView>(720, 1280);
        ASSERT_TRUE(view->isValid()) << "no offscreen GL context";
        pinLoadedLibraries();
        view->setDesignResolutionSize(720, 1280, ResolutionPolicy::FIXED_HEIGHT);
        Director* director = Director::getInstance();
        director->setOpenGLView(std::move(view));
        director->setRenderer(std::make_unique<Renderer>());
        director->getRenderer()->captureNextFrame(capture);
        director->getRenderer()->render(*director->getRunningScene());
    }
};

TEST_F(PlayDrawCallsTest, ABusyFrameOfTheHeaviestLevelTakesUnderAHundredCalls) {
    // The benchmarks' busy level, heavier than any shipped one: a full board however those
    // are tuned.
    const HeavyLevel heavy;
    ASSERT_FALSE(heavy.folder().empty()) << "the busy level was not written";
    HeavyPlay game{TAVO_BINARY_DIR "/assets", heavy.folder()};
    const int level = game.heaviestLevel();
    ASSERT_EQ(level, HeavyLevel::kLevel) << "a shipped level is heavier than the tests' own";
    ASSERT_TRUE(game.start(level, kSeed));
    for (int i = 0; i < kPlayedFrames; ++i)
        game.playFrame();
    ASSERT_NE(game.scene(), nullptr);
    ASSERT_GE(HeavyPlay::ballsOnBoard(), kBusyBalls);
    FrameCapture capture;
    drawOffscreen(capture);
    if (HasFatalFailure()) return;
    const unsigned calls = Director::getInstance()->getRenderer()->getDrawCalls();
    EXPECT_LT(calls, kCallBudget);
    // Balls of every picture come from one sheet: two ball calls in a row would be a batch
    // broken by the balls themselves.
    Program* balls = BallShading::getProgram();
    unsigned ballCalls = 0;
    for (std::size_t i = 0; i < capture.draws.size(); ++i) {
        ballCalls += capture.draws[i].program == balls;
        if (i == 0) continue;
        EXPECT_FALSE(capture.draws[i - 1].program == balls && capture.draws[i].program == balls)
            << "draws " << i - 1 << " and " << i;
    }
    // Only what is drawn between balls splits them: a badge (drawn over its ball), a burst
    // or flash in the ball layer, and the cannon, which stands between its balls and the
    // chains.
    const PlayScene* play = game.scene();
    unsigned badges = 0;
    for (const BallSeq* seq : BallSeqControl::ballSeqs) {
        for (const Ball* ball : seq->getBalls())
            badges += ball->getPropSprite() != nullptr;
    }
    constexpr unsigned kCannonBalls = 3;  // ready, waiting and in flight
    EXPECT_LE(ballCalls, 1 + badges + static_cast<unsigned>(2 * play->elimAnimCount) + kCannonBalls)
        << badges << " badges, " << play->elimAnimCount << " bursts";
}

}  // namespace
