#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "chain/Ball.h"
#include "support/SoundLog.h"
#include "engine/platform/FrameDriver.h"
#include "play/PlayScene.h"
#include "shooter/Cannon.h"
#include "support/AssetFolder.h"

/// A headless play state in a running scene with a 720 x 1280 ball layer, small pictures for
/// the cannon and the balls, a silent sound log, lrand48 seeded, a task of `colours` kinds,
/// and a cannon at full size at (360, 100) in the ball layer, not yet entered.
class CannonTest : public ::testing::Test {
  protected:
    CannonTest();
    ~CannonTest() override;

    /// Makes `colours` the current task's number of kinds.
    MyTaskData* useTask(int colours);
    /// One chain on a straight path holding balls of `colours`.
    void putOnBoard(const std::vector<BALL_TYPE>& colours);
    /// Fills the cannon as after its entrance: a ready ball of `ready`, a waiting one of
    /// `wait`.
    void load(BALL_TYPE ready, BALL_TYPE wait);
    /// The kinds of the ready and the waiting ball (`BALL_NONE` for an empty slot).
    std::vector<BALL_TYPE> kinds() const;
    /// The cannon's children that show the picture `file`.
    int childrenShowing(const char* file) const;

    AssetFolder assets;
    engine::FrameDriver driver;
    SoundLog* sounds = nullptr;
    PlayScene* scene = nullptr;
    Cannon* cannon = nullptr;
};
