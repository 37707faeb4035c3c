/*
 * Drives all chains of a level through static state: the chain list, the task-over flag and the
 * host that balls and chains use too. init makes one chain per path, reset wakes a random choice
 * of them for a task, and update runs a frame. Chains report back through updateTaskOver when they
 * finish. The host must be set before update is called.
 */
#include "chain/BallSeqControl.h"

#include <cstdlib>
#include <iterator>

#include "chain/Ball.h"
#include "chain/BallSeq.h"
#include "chain/ChainHost.h"

engine::RefVector<BallSeq> BallSeqControl::ballSeqs;
bool BallSeqControl::_taskOver = false;
ChainHost* BallSeqControl::host = nullptr;

void BallSeqControl::init(int level, int pathCount) {
    ballSeqs.clear();
    for (int i = 0; i < pathCount; ++i) {
        if (BallSeq* seq = BallSeq::create(level, i)) ballSeqs.pushBack(seq);
    }
}

void BallSeqControl::reset(int activePathNumber) {
    // A copy, so that striking out chains at random leaves the full list intact; chains struck out
    // are not reset and keep their state.
    engine::RefVector<BallSeq> chosen = ballSeqs;
    while (static_cast<long>(chosen.size()) > activePathNumber && !chosen.empty())
        chosen.erase(static_cast<std::size_t>(lrand48() % static_cast<long>(chosen.size())));
    for (BallSeq* seq : chosen)
        seq->reset();
    _taskOver = false;
}

void BallSeqControl::update() {
    if (host->flyingBall) {
        for (BallSeq* seq : ballSeqs) {
            const SeqState state = seq->getSeqState();
            // One shot can join only one chain, so the search ends at the first hit.
            if ((state == SEQ_MOVE || state == SEQ_FINISHED) && seq->collisionDetection()) break;
        }
    }
    if (host->bombRequest) {
        for (BallSeq* seq : ballSeqs)
            seq->bombFront(10);
        host->bombRequest = false;
    }
    // Movement comes last, so it already sees this frame's hits and bombed balls.
    for (BallSeq* seq : ballSeqs)
        seq->updatePostion();
}

bool BallSeqControl::canShoot() {
    for (BallSeq* seq : ballSeqs) {
        const SeqState state = seq->getSeqState();
        if (state == SEQ_MOVE || state == SEQ_FINISHED) return true;
    }
    return false;
}

bool BallSeqControl::isTaskOver() {
    return _taskOver;
}

void BallSeqControl::updateTaskOver() {
    for (BallSeq* seq : ballSeqs)
        if (seq->getSeqState() != SEQ_FINISHED) return;
    _taskOver = true;
}

void BallSeqControl::genartePop() {
    if (ballSeqs.empty()) return;
    BallSeq* seq =
        ballSeqs[static_cast<std::size_t>(lrand48() % static_cast<long>(ballSeqs.size()))];
    Ball* ball = seq->getRandomBall();
    // An empty chain leaves the request standing for the next chain's advance.
    if (!ball || !host->currentTask) return;
    const int prop = host->currentTask->getRandomPropType();
    // A task without power-ups has nothing to put on the ball.
    if (prop >= PROP_COIN && prop < PROP_NONE) ball->addProp(static_cast<PROP_TYPE>(prop));
    // Cleared even when no power-up was given, so the request is not repeated every frame.
    host->popRequest = false;
}

std::set<BALL_TYPE> BallSeqControl::getAvailableBallTypes() {
    std::set<BALL_TYPE> types;
    for (BallSeq* seq : ballSeqs)
        types.merge(seq->getAvailableBallTypes());
    return types;
}

BALL_TYPE BallSeqControl::getRandomAvailableBallType() {
    const std::set<BALL_TYPE> types = getAvailableBallTypes();
    if (types.empty()) return BALL_NONE;
    const float r = static_cast<float>(lrand48()) * (1.0f / 2147483648.0f);
    const int size = static_cast<int>(types.size());
    // With 4 kinds and r = 0.6, 2.4 is cut to 2, the third kind. Rounding to float can make r
    // exactly 1, and the remainder then turns 4 into 0 instead of stepping past the end.
    const int i = static_cast<int>(static_cast<float>(size) * r) % size;
    return *std::next(types.begin(), i);
}

void BallSeqControl::updateGlProgramState() {
    for (BallSeq* seq : ballSeqs)
        seq->updateGlProgramState();
    // May run before a host is set, hence the test.
    if (host) host->updateCannonGlProgramState();
}
