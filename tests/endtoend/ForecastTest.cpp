// The autoplayer's forecast of a chain against what the game then does with it.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <vector>

#include "ChainForecast.h"
#include "chain/Ball.h"
#include "chain/BallSeq.h"
#include "chain/BallSeqControl.h"
#include "data/DataManager.h"
#include "play/PlayScene.h"
#include "support/EndToEndFixture.h"

namespace {

constexpr int kFrames = 30;

class ForecastTest : public EndToEndFixture {
  protected:
    // The path points of every chain's balls, head first.
    static std::vector<std::vector<int>> pointsNow() {
        std::vector<std::vector<int>> points;
        for (const BallSeq* seq : BallSeqControl::ballSeqs) {
            std::vector<int>& chain = points.emplace_back();
            for (const Ball* ball : seq->getBalls())
                chain.push_back(ball->getCurrentPoint());
        }
        return points;
    }
};

TEST_F(ForecastTest, TheNextThirtyFramesGoAsForecastBallByBall) {
    struct Case {
        int level;
        long seed;
        // Frames played before each forecast: balls rushing in, then at the task's speed.
        std::vector<int> before;
    };
    const Case cases[] = {{1, 5, {60, 20, 400}}, {12, 7, {90, 500}}, {40, 2, {30, 700}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level);
        srand48(c.seed);
        open(c.level);
        // The level before stays on the screen until the transition is over.
        ASSERT_GE(stepUntil([&] { return showing<PlayScene>(); }, 120), 0);
        auto* play = runningLayer<PlayScene>();
        ASSERT_EQ(BallSeqControl::host, play);
        int moved = 0;
        for (int frames : c.before) {
            driver.step(frames);
            ASSERT_FALSE(play->lost);
            const int toCome =
                play->generating ? std::max(play->ballQuota - play->generatedBallCount, 0) : 0;
            std::vector<ChainForecast> forecasts;
            for (const BallSeq* seq : BallSeqControl::ballSeqs) {
                forecasts.emplace_back(*seq, kFrames, toCome);
                ASSERT_TRUE(forecasts.back().calm());
            }
            const std::vector<std::vector<int>> start = pointsNow();
            for (int frame = 1; frame <= kFrames; ++frame) {
                driver.step(1);
                const std::vector<std::vector<int>> now = pointsNow();
                for (std::size_t chain = 0; chain < now.size(); ++chain) {
                    SCOPED_TRACE(::testing::Message() << "chain " << chain << ", frame " << frame
                                                      << " after " << frames);
                    const ChainForecast& forecast = forecasts[chain];
                    ASSERT_EQ(forecast.count(frame), static_cast<int>(now[chain].size()));
                    for (int ball = 0; ball < forecast.count(frame); ++ball)
                        EXPECT_EQ(forecast.point(ball, frame),
                                  now[chain][static_cast<std::size_t>(ball)])
                            << "ball " << ball;
                }
            }
            const std::vector<std::vector<int>> end = pointsNow();
            for (std::size_t chain = 0; chain < end.size(); ++chain)
                moved += end[chain] != start[chain] ? 1 : 0;
        }
        // The forecasts were of chains on the move, not of chains standing still.
        EXPECT_GE(moved, static_cast<int>(c.before.size()));
    }
}

}  // namespace
