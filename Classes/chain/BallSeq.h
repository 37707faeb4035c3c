#pragma once

#include <set>
#include <utility>
#include <vector>

#include "chain/BallKinds.h"
#include "chain/ChainRules.h"
#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"
#include "engine/math/Vec2.h"

class Ball;

/// One chain of balls on one path: its balls head first, how they enter, advance, make room
/// for a shot, close gaps and rush off when the level is lost (movement), how shots hit and
/// join it (shots) and when runs go (matching).
class BallSeq : public engine::Ref {
  public:
    /// A pending gap: `index` balls stand in front of it, and it is `count` spacings wide.
    struct Gap {
        int index;
        int count;
        bool operator==(const Gap&) const = default;
    };

    /// A new idle chain on path `pathIndex` of the loaded level (`level` is not used).
    static BallSeq* create(int level, int pathIndex);
    /// Takes the path of `pathIndex` from the loaded level.
    virtual bool init(int pathIndex);
    ~BallSeq() override;

    /// The chain's state.
    virtual SeqState getSeqState() const;
    /// Sets the chain's state.
    virtual void setSeqState(SeqState state);
    /// Whether a shot ball is gliding into its place.
    virtual bool getInserting() const;
    /// Sets whether a shot ball is gliding into its place.
    virtual void setInserting(bool inserting);

    // --- Movement ---
    /// Takes part in a new task: moving again at the task's speed, power-ups off.
    void reset();
    /// One frame of the chain.
    void updatePostion();
    /// Enters one ball at the path start, unless the ball quota is used up.
    void generateNewBall();
    /// Puts `ball` on path point 1 behind the tail.
    void paushBack(Ball* ball);
    /// Normal advance: pushes the chain from its tail.
    void moveForward();
    /// Pushes the balls in front of the ball at `index` forward by `step` points.
    void moveForwardOneBallFrom(int& index, int step);
    /// Moves the `count` balls in front of a gap back by `step` points, as one closed stretch.
    void moveBackward(int count, int step);
    /// Records the gap that removing `count` balls from `index` is about to leave.
    void addRollBack(int index, int count);
    /// A ball chosen at random, or null when there is none.
    Ball* getRandomBall() const;

    // --- Shots ---
    /// Tests the host's flying ball against the chain and handles a hit completely;
    /// true when it hit.
    bool collisionDetection();
    /// The flying ball joins the chain at `index` (0 to the number of balls).
    void flyingBallInsertToSeq(int index);

    // --- Matching ---
    /// Checks the run around the ball at `index`, after a shot joined there (`shot`) or after
    /// a gap closed in front of it.
    void tryEliminateLinkedBall(int index, bool shot);
    /// Combo bookkeeping, then removes `count` balls from `index` when `eliminate`.
    void doElimiate(bool eliminate, bool shot, int index, int count);
    /// What follows every check: the pause, the cannon's colours, the clearing bonus, the next
    /// gap to close.
    void postTryEliminate(bool eliminated, int headPoint);
    /// Lightning: removes `count` balls from `index`.
    void lightingEliminate(int index, int count);
    /// Colour change: gives `count` balls from `index` the colour `type`.
    void changeColorTo(int index, int count, BALL_TYPE type);
    /// Same colour: removes every ball of colour `type`; returns how many went.
    int tryEliminateAllSameColorBall(BALL_TYPE type);
    /// Removes up to `count` balls from the head.
    void bombFront(int count);

    /// The colours of the chain's balls, each once, ascending.
    std::set<BALL_TYPE> getAvailableBallTypes() const;
    /// Binds the ball shading again on every ball of the chain.
    void updateGlProgramState();

    /// The balls, head first.
    const engine::RefVector<Ball>& getBalls() const { return balls; }
    /// The pending gaps, the next to close last.
    const std::vector<Gap>& getGaps() const { return gaps; }
    /// The chain's path.
    const std::vector<engine::Vec2>& getPath() const { return *path; }
    /// The index of the chain's path in the level.
    int getPathIndex() const { return pathIndex; }
    /// Frames left of the freeze power-up.
    int getFreezeFrames() const { return freezeFrames; }
    /// Frames left of the slow-down power-up.
    int getSlowFrames() const { return slowFrames; }
    /// Frames left of the speed-up power-up.
    int getFastFrames() const { return fastFrames; }
    /// Path points per frame of normal advance in this task.
    int getVelocity() const { return velocity; }
    /// Balls still to come in the current colour run.
    int getRunRemaining() const { return runRemaining; }
    /// The colour of the current run.
    BALL_TYPE getLastColor() const { return lastColor; }
    /// Whether the chain pauses after an elimination.
    bool isSettling() const { return settling; }

  private:
    /// The number of path points.
    int pathLength() const { return static_cast<int>(path->size()); }
    /// Moves the ball to `target`, or hides it when that is not a point a ball may stand on.
    void moveOrHide(Ball* ball, long target);
    /// Takes the head off the screen and out of the list.
    void removeHead();
    /// The first ball within a hit of `position`, in list order; -1 when none.
    int findHitBall(engine::Vec2 position) const;
    /// The runs on both sides of a colourful shot ball at `index`, with it, as first index and
    /// count.
    std::pair<int, int> colourfulReach(int index) const;
    /// Sets off power-up `prop` of the carrier at `index`.
    void firePowerUp(PROP_TYPE prop, int index);
    /// Score pop-ups along the rest of the path for a chain cleared at `headPoint`.
    void giveClearingBonus(int headPoint);
    /// Shows or takes away the danger mark of the chain's path as its head nears or leaves the
    /// path end.
    void updateDangerMark();
    /// Path points the chain advances this frame.
    int currentSpeed() const;
    /// Pushes the chain from its tail by `speed` points.
    void pushFromTail(int speed);
    /// Enters a new ball once the tail has cleared the path start, while balls may come.
    void generateBehindTail();
    /// Takes off a head that ran off the path; true when that lost the level just now.
    bool loseHead();
    /// One frame of making room for a shot ball, then its run is checked.
    void makeRoomStep();
    /// One frame of closing the next gap, then the balls that met are checked.
    void rollBackStep();

    engine::RefVector<Ball> balls;
    int runRemaining = 0;
    BALL_TYPE lastColor = BALL_COLOR_0;
    int insertIndex = -1;
    int rollIndex = -1;
    int pendingShift = 0;
    const std::vector<engine::Vec2>* path = nullptr;
    SeqState seqState = SEQ_FINISHED;
    int freezeFrames = 0;
    int slowFrames = 0;
    int fastFrames = 0;
    bool settling = false;
    bool inserting = false;
    int velocity = 0;
    std::vector<Gap> gaps;
    int pathIndex = 0;
};
