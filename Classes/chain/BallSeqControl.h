#pragma once

#include <set>

#include "chain/BallKinds.h"
#include "engine/base/RefVector.h"

class BallSeq;
class ChainHost;

/// Owns the chains of the level being played, one per path, and is the only way the rest of
/// the game talks to them: it picks the chains of each task, drives them every frame, tells
/// when the task is over and which colours are on the board.
class BallSeqControl {
  public:
    /// Replaces the chains by `pathCount` new idle ones (`level` is passed on, unused).
    static void init(int level, int pathCount);
    /// Starts a task on `activePathNumber` chains chosen at random.
    static void reset(int activePathNumber);
    /// One frame: the hit test (the first chain hit wins), a bought bomb, then every chain.
    static void update();
    /// Whether some chain is moving normally or idle, so that a shot may be fired.
    static bool canShoot();
    /// Whether every chain has finished the current task.
    static bool isTaskOver();
    /// Marks the task over once every chain has finished; never clears the mark.
    static void updateTaskOver();
    /// Puts a power-up of the current task on a random ball of a random chain.
    static void genartePop();
    /// The colours of every ball of every chain, each once, ascending.
    static std::set<BALL_TYPE> getAvailableBallTypes();
    /// One of those colours, each equally likely; `BALL_NONE` when there is none.
    static BALL_TYPE getRandomAvailableBallType();
    /// Binds the ball shading again on every ball of every chain, then on the cannon's balls
    /// and the flying ball through the host (after the drawing context was recreated).
    static void updateGlProgramState();

    /// The chains, chain i on path i.
    static engine::RefVector<BallSeq> ballSeqs;
    /// Set once every chain has finished the current task.
    static bool _taskOver;
    /// The screen the chains are played on: the play layer created last sets itself here.
    static ChainHost* host;
};
