// Chain movement: entering, advancing, making room, closing gaps, rushing and the per-frame
// state machine. Shots live in BallSeqShot.cpp, matching in BallSeqMatch.cpp.
#include "chain/BallSeq.h"

#include <cstdlib>

#include "chain/Ball.h"
#include "chain/BallSeqControl.h"
#include "chain/ChainHost.h"
#include "data/DataManager.h"
#include "sound/SoundManager.h"

using ChainRules::kEntrySpeed;
using ChainRules::kRollBackSpeed;
using ChainRules::kSpacing;

BallSeq* BallSeq::create(int level, int pathIndex) {
    (void)level;
    return engine::createAutoreleased<BallSeq>(pathIndex);
}

bool BallSeq::init(int index) {
    pathIndex = index;
    // Only the address is kept, so the level's path data must stay in place for as long as the
    // chain uses it.
    path = &DataManager::getCurrentPathByIndex(index);
    return true;
}

BallSeq::~BallSeq() = default;

SeqState BallSeq::getSeqState() const {
    return seqState;
}

void BallSeq::setSeqState(SeqState state) {
    seqState = state;
}

bool BallSeq::getInserting() const {
    return inserting;
}

void BallSeq::setInserting(bool value) {
    inserting = value;
}

// Balls, gaps and the current colour run are not touched: if a run still has 2 balls to come, they
// open the new task in the old colour.
void BallSeq::reset() {
    inserting = false;
    settling = false;
    seqState = SEQ_MOVE;
    freezeFrames = slowFrames = fastFrames = 0;
    const ChainHost& host = *BallSeqControl::host;
    velocity = host.currentTask ? host.currentTask->getVelocity() : 0;
}

void BallSeq::generateNewBall() {
    ChainHost& host = *BallSeqControl::host;
    // The quota and the generating flag belong to the host, so all chains draw on one supply and
    // the first to find it used up stops entry for the others too.
    if (host.generatedBallCount >= host.ballQuota) {
        host.generating = false;
        host.askCannonForAvailableColours();
        return;
    }
    MyTaskData* task = host.currentTask.get();
    if (!task) return;
    // A run of 3 enters over three calls, the count going 3, 2, 1, 0; the call after that draws a
    // new length and colour.
    if (runRemaining == 0) {
        runRemaining = task->getSameTypeBallCnt();
        // A one-colour task could never give a different colour; it keeps the one it has.
        BALL_TYPE colour;
        do {
            colour = static_cast<BALL_TYPE>(task->getRandomBallType());
        } while (colour == lastColor && task->getBallTypeNumber() > 1);
        lastColor = colour;
    }
    --runRemaining;
    Ball* ball = Ball::create(lastColor);
    if (!ball) return;
    // Added to the layer before paushBack moves it, so that this first move finds a parent and
    // makes the shadow.
    if (host.ballLayer) host.ballLayer->addChild(ball, 11);
    paushBack(ball);
    host.addBallNumber();
}

void BallSeq::paushBack(Ball* ball) {
    ball->moveToPoint(1, *path);
    // The list runs from head to tail, so the end of the list is the ball nearest the path start.
    balls.pushBack(ball);
}

// The last path point is already out of bounds: on a path of 100 points a ball may stand on 0 to
// 98. A hidden ball keeps its old point, and the callers take an invisible head as the sign that
// it ran off the path.
void BallSeq::moveOrHide(Ball* ball, long target) {
    if (target >= 0 && target < pathLength() - 1) {
        ball->moveToPoint(static_cast<int>(target), *path);
    } else {
        ball->setVisible(false);
    }
}

void BallSeq::removeHead() {
    // Held here because erasing drops the list's reference before the ball has taken its shadow
    // and itself off the screen. The chain must not be empty.
    engine::RefPtr<Ball> head(balls.front());
    balls.erase(0);
    head->removeFromParent();
}

void BallSeq::moveForward() {
    ChainHost& host = *BallSeqControl::host;
    if (balls.empty()) {
        if (host.generating) generateNewBall();
    } else {
        updateDangerMark();
        const int speed = currentSpeed();
        // At speed 0 nothing is pushed and no ball enters, but a waiting power-up request is still
        // served below.
        if (speed > 0) {
            pushFromTail(speed);
            if (balls.front()->isVisible()) {
                generateBehindTail();
            } else if (loseHead()) {
                return;
            }
        }
    }
    if (host.popRequest) BallSeqControl::genartePop();
}

void BallSeq::updateDangerMark() {
    ChainHost& host = *BallSeqControl::host;
    const bool nearEnd = ChainRules::nearPathEnd(balls.front()->getCurrentPoint(), pathLength());
    const bool marked = host.isDangerMarked(pathIndex);
    // The host is told only when the state flips, not on every frame the head spends near the end.
    if (nearEnd && !marked) {
        host.addDangerous(pathIndex);
    } else if (!nearEnd && marked) {
        host.removeDangerous(pathIndex);
    }
}

int BallSeq::currentSpeed() const {
    // A rush ignores the task's velocity and the freeze, slow and fast counters.
    if (seqState == SEQ_RUSH) return kRollBackSpeed;
    return ChainRules::advanceSpeed(balls.front()->getCurrentPoint(), velocity, freezeFrames,
                                    slowFrames, fastFrames);
}

void BallSeq::pushFromTail(int speed) {
    const int tail = balls.back()->getCurrentPoint();
    const int last = static_cast<int>(balls.size()) - 1;
    for (int k = 0; k <= last; ++k) {
        Ball* ball = balls[static_cast<std::size_t>(last - k)];
        const long point = ChainRules::pushTarget(tail, speed, k);
        // A ball already at or past its target is not touched by the ones behind it, so a gap
        // stops the push and everything in front stands still.
        if (ball->getCurrentPoint() >= point) break;
        moveOrHide(ball, point);
    }
}

void BallSeq::generateBehindTail() {
    const ChainHost& host = *BallSeqControl::host;
    // A new ball starts on point 1, so a tail at kSpacing + 1 or further leaves it at least one
    // full spacing.
    if (!host.lost && host.generating && balls.back()->getCurrentPoint() > kSpacing)
        generateNewBall();
}

bool BallSeq::loseHead() {
    ChainHost& host = *BallSeqControl::host;
    removeHead();
    // During a rush each head that runs off ends here and the chain simply goes on. Only the first
    // loss sets the host's flag, which sends the other chains into their rush on their next
    // update.
    if (host.lost) return false;
    host.generating = false;
    host.lost = true;
    return true;
}

void BallSeq::moveForwardOneBallFrom(int& index, int step) {
    // After a bomb the index may lie beyond the chain; there is nothing in front to push then.
    if (balls.empty() || index <= 0 || index > static_cast<int>(balls.size())) return;
    // Ball index - 1 moves by step and each ball k places further on must be kSpacing * k ahead of
    // it; the ball at index and those behind it stay put.
    const long base =
        static_cast<long>(balls[static_cast<std::size_t>(index - 1)]->getCurrentPoint()) + step;
    for (int k = 0; index - 1 - k >= 0; ++k) {
        Ball* ball = balls[static_cast<std::size_t>(index - 1 - k)];
        const long target = base + static_cast<long>(kSpacing) * k;
        if (ball->getCurrentPoint() >= target) break;
        moveOrHide(ball, target);
    }
    if (!balls.front()->isVisible()) {
        removeHead();
        // Losing the head moves every ball up one place, so the caller's index drops too, say from
        // 3 to 2, and still names the same ball.
        --index;
    }
}

void BallSeq::moveBackward(int count, int step) {
    if (count <= 0 || count > static_cast<int>(balls.size())) return;
    // Only the head's point is read and the rest are lined up behind it, so any gaps inside the
    // stretch close as well. That is why addRollBack adds their widths to the step.
    const int head = balls.front()->getCurrentPoint() - step;
    for (int i = 0; i < count; ++i)
        balls[static_cast<std::size_t>(i)]->moveToPoint(head - kSpacing * i, *path);
}

void BallSeq::addRollBack(int index, int count) {
    int width = count;
    std::vector<Gap> kept;
    for (const Gap& gap : gaps) {
        // Called before the removal, so gaps further back shift by count, while those in front or
        // touching the hole are folded into it. Removing 3 balls from index 5 with gaps {10, 2},
        // {8, 2} and {2, 1} keeps {7, 2} and records {5, 3 + 2 + 1 = 6}.
        if (gap.index - count > index) {
            kept.push_back({gap.index - count, gap.count});
        } else {
            width += gap.count;
        }
    }
    gaps = std::move(kept);
    // With index 0 no ball stands in front, so there is nothing to roll back.
    if (index > 0) gaps.push_back({index, width});
}

Ball* BallSeq::getRandomBall() const {
    // Also keeps the remainder below from dividing by zero.
    if (balls.empty()) return nullptr;
    return balls[static_cast<std::size_t>(lrand48() % static_cast<long>(balls.size()))];
}

std::set<BALL_TYPE> BallSeq::getAvailableBallTypes() const {
    std::set<BALL_TYPE> types;
    for (Ball* ball : balls)
        types.insert(ball->getBallType());
    return types;
}

void BallSeq::updateGlProgramState() {
    for (Ball* ball : balls)
        ball->updateGlProgramState();
}

void BallSeq::updatePostion() {
    ChainHost& host = *BallSeqControl::host;
    for (int* frames : {&freezeFrames, &slowFrames, &fastFrames})
        if (*frames > 0) --*frames;

    // Comes before the check for an empty chain: it stops generation, so a lost chain without
    // balls finishes in this same frame instead of staying in its rush.
    if (host.lost && seqState != SEQ_RUSH) {
        seqState = SEQ_RUSH;
        host.generating = false;
    }
    if (!host.generating && balls.empty()) {
        seqState = SEQ_FINISHED;
        host.askCannonForAvailableColours();
        BallSeqControl::updateTaskOver();
    }

    switch (seqState) {
        case SEQ_MOVE:
            // A shot gliding in or the pause after an elimination holds the chain still; the
            // power-up counters above run on regardless.
            if (!inserting && !settling) moveForward();
            break;
        case SEQ_MAKE_ROOM:
            if (!inserting && !settling) makeRoomStep();
            break;
        case SEQ_ROLL_BACK:
            if (!inserting && !settling) rollBackStep();
            break;
        case SEQ_RUSH:
            // A rush heeds neither pause and waits only for the bursts still playing.
            if (host.elimAnimCount == 0) moveForward();
            break;
        case SEQ_FINISHED:
            break;
    }
}

void BallSeq::makeRoomStep() {
    // The shift is paid out in full steps with the rest last: at a speed of 4, a shift of 10 takes
    // frames of 4, 4 and 2.
    if (pendingShift > kEntrySpeed) {
        moveForwardOneBallFrom(insertIndex, kEntrySpeed);
        pendingShift -= kEntrySpeed;
        return;
    }
    moveForwardOneBallFrom(insertIndex, pendingShift);
    pendingShift = 0;
    // Uses insertIndex after the push, which lowers it if the head was lost, so the check starts
    // at the ball that was shot.
    tryEliminateLinkedBall(insertIndex, true);
    insertIndex = -1;
}

void BallSeq::rollBackStep() {
    if (pendingShift > kRollBackSpeed) {
        moveBackward(rollIndex, kRollBackSpeed);
        pendingShift -= kRollBackSpeed;
        return;
    }
    moveBackward(rollIndex, pendingShift);
    pendingShift = 0;
    // The sound needs something to run into: a ball behind the gap, or balls still entering when
    // the gap lies at the tail.
    if (rollIndex < static_cast<int>(balls.size()) || BallSeqControl::host->generating)
        SoundManager::playRollbackCollision();
    // After the gap closes, rollIndex is the first ball behind the meeting point.
    tryEliminateLinkedBall(rollIndex, false);
}
