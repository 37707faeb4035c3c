#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/SoundLog.h"
#include "chain/Ball.h"
#include "chain/BallSeq.h"
#include "data/DataManager.h"
#include "engine/platform/FrameDriver.h"
#include "play/PlayScene.h"

/// A play state in a running scene, with small pictures for every ball, badge and effect, a
/// silent sound log, saved progress in a temporary folder, and helpers that lay chains out on
/// synthetic paths and shoot into them. Each frame runs what the play loop runs: the chain
/// control's update, then the flying ball's step.
class ChainTest : public ::testing::Test {
  protected:
    ChainTest();
    ~ChainTest() override;

    /// `length` points one unit apart along y = 600, from x = 0.
    static DataManager::Path straightPath(int length);
    /// `along` points along y = 600 from x = 0, then `up` points upwards.
    static DataManager::Path bentPath(int along, int up);

    /// Makes these the level's paths and creates one idle chain on each.
    void usePaths(const std::vector<DataManager::Path>& paths);
    /// Starts a task as the play scene does: quota, generating flag, chosen chains reset.
    MyTaskData* startTask(int target, int velocity, int activePaths, int colours,
                          std::vector<int> props = {PROP_FREEZE}, std::vector<int> runs = {3});
    /// Chain `index` of the level.
    BallSeq* chain(int index = 0) const;

    /// Puts balls of `colours` (head first) on `seq`, the head at `headPoint` and each next
    /// ball one spacing behind; returns them.
    std::vector<Ball*> layOut(BallSeq* seq, int headPoint, const std::vector<BALL_TYPE>& colours);
    /// Moves ball `index` of `seq` (and every ball behind it) back by `points`, opening a gap.
    void openGapBefore(BallSeq* seq, int index, int points);
    /// Makes a flying ball of `colour` at `position`, in the ball layer.
    Ball* fly(BALL_TYPE colour, engine::Vec2 position);
    /// Places a flying ball so that it joins `seq` at `place`: just behind ball `place` - 1,
    /// or just in front of the head for place 0.
    Ball* shootInto(BallSeq* seq, int place, BALL_TYPE colour);

    /// Runs `frames` frames of play.
    void step(int frames = 1);
    /// Runs frames until `seq` moves normally and has settled, at most `limit`; false if not.
    bool stepUntilCalm(BallSeq* seq, int limit = 600);

    /// The colours of `seq`, head first.
    static std::vector<BALL_TYPE> coloursOf(const BallSeq* seq);
    /// The path points of `seq`'s balls, head first.
    static std::vector<int> pointsOf(const BallSeq* seq);

    engine::FrameDriver driver;
    SoundLog* sounds = nullptr;
    PlayScene* scene = nullptr;

  private:
    std::string root;
};
