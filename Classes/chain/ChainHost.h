#pragma once

#include <functional>

#include "chain/ChainRules.h"
#include "data/MyTaskData.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {
class Sprite;
}  // namespace engine

class Ball;

/// What the chains, their balls and the cannon's shot share with the screen they are played
/// on: the state they read and write every frame and the events they report. Every call is
/// synchronous and takes effect at once: the order of calls inside one frame is part of the
/// rules (a combo sets `popRequest`, which a later chain reads in the same update).
class ChainHost {
  public:
    virtual ~ChainHost() = default;

    // --- Events ---
    /// A ball was generated into a chain.
    virtual void addBallNumber() = 0;
    /// A ball was eliminated: the progress counter moves on.
    virtual void addEliminatedNumber() = 0;
    /// A shot's ball took part in an elimination.
    virtual void addComboElimnate() = 0;
    /// A closing gap eliminated balls.
    virtual void addRollbackComboElimnate() = 0;
    /// The head of the chain on path `pathIndex` came near its path end.
    virtual void addDangerous(int pathIndex) = 0;
    /// The head of the chain on path `pathIndex` is away from its path end again.
    virtual void removeDangerous(int pathIndex) = 0;
    /// Whether path `pathIndex` shows its danger mark.
    virtual bool isDangerMarked(int pathIndex) const = 0;
    /// The reward of `n` coins from a power-up hit at `position`.
    virtual void showAddCoins(int n, engine::Vec2 position) = 0;
    /// `points` shown at `position` (ball-layer space) and added to the score.
    virtual void showScoreEffect(engine::Vec2 position, int points) = 0;
    /// The roll-back combo banner over the field, paying its bonus when it has played.
    virtual void showComboEffect() = 0;
    /// The freeze flash over the field.
    virtual void showFreezeFlash() = 0;
    /// Calls `then` after `seconds` of play.
    virtual void runAfter(float seconds, std::function<void()> then) = 0;
    /// The cannon keeps only colours still on the board.
    virtual void askCannonForAvailableColours() = 0;
    /// The cannon's power bar empties: the streak is broken.
    virtual void resetCannonPower() = 0;
    /// The cannon's balls and the flying ball are bound to the ball shading again.
    virtual void updateCannonGlProgramState() = 0;
    /// The size of the field in design units: a shot beyond it is lost.
    virtual engine::Size getFieldSize() const = 0;

    // --- State, read and written by the chains every frame ---
    Ball* flyingBall = nullptr;             ///< the ball in flight, or null
    int shotSpeed = ChainRules::kShotStep;  ///< design units a shot flies per frame
    int generatedBallCount = 0;             ///< balls generated so far in the level
    int elimAnimCount = 0;                  ///< elimination bursts still playing
    int comboCount = 0;                     ///< consecutive shots that eliminated
    int rollbackComboCount = 0;             ///< gap-closing eliminations since the last shot one
    bool popRequest = false;                ///< a power-up is to be put on a random ball
    bool lost = false;                      ///< a ball has reached the end of its path
    int progressTotal = 0;   ///< balls to remove: all target numbers plus inserted shots
    bool generating = true;  ///< the chains may generate new balls
    int ballQuota = 0;       ///< target numbers of the tasks started
    engine::RefPtr<MyTaskData> currentTask;  ///< the task being played
    bool bombRequest = false;                ///< a bought bomb waits to go off
    engine::Sprite* ballLayer = nullptr;     ///< the play field holding every ball
};
