// Chain movement: entering, advancing, making room, closing gaps, rushing and the per-frame
// state machine. Shots live in BallSeqShot.cpp, matching in BallSeqMatch.cpp.
#include "chain/BallSeq.h"

#include <cstdlib>

#include "chain/Ball.h"
#include "chain/BallSeqControl.h"
#include "data/DataManager.h"
#include "play/PlayScene.h"
#include "shooter/BallShading.h"
#include "shooter/Cannon.h"
#include "sound/SoundManager.h"

BallSeq* BallSeq::create(int level, int pathIndex) {
    (void)level;
    return engine::createAutoreleased<BallSeq>(pathIndex);
}

bool BallSeq::init(int index) {
    pathIndex = index;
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

void BallSeq::reset() {
    inserting = false;
    settling = false;
    seqState = SEQ_MOVE;
    freezeFrames = slowFrames = fastFrames = 0;
    velocity = playScene->currentTask ? playScene->currentTask->getVelocity() : 0;
}

void BallSeq::askCannonForAvailableColours() {
    if (playScene->cannon) playScene->cannon->changeReadyAndWaitBallTypeToAviableType(false);
}

void BallSeq::generateNewBall() {
    PlayScene* scene = playScene;
    if (scene->generatedBallCount >= scene->ballQuota) {
        scene->generating = false;
        askCannonForAvailableColours();
        return;
    }
    MyTaskData* task = scene->currentTask.get();
    if (!task) return;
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
    if (scene->ballLayer) scene->ballLayer->addChild(ball, 11);
    paushBack(ball);
    scene->addBallNumber();
}

void BallSeq::paushBack(Ball* ball) {
    ball->moveToPoint(1, *path);
    balls.pushBack(ball);
}

void BallSeq::moveOrHide(Ball* ball, long target) {
    if (target >= 0 && target < pathLength() - 1) {
        ball->moveToPoint(static_cast<int>(target), *path);
    } else {
        ball->setVisible(false);
    }
}

void BallSeq::removeHead() {
    engine::RefPtr<Ball> head(balls.front());
    balls.erase(0);
    head->removeFromParent();
}

void BallSeq::moveForward() {
    PlayScene* scene = playScene;
    if (balls.empty()) {
        if (scene->generating) generateNewBall();
    } else {
        const int head = balls.front()->getCurrentPoint();
        const bool nearEnd =
            static_cast<double>(head) >= static_cast<double>(pathLength()) - kDangerDistance;
        const bool marked = pathIndex >= 0 && pathIndex < PlayScene::kMaxPaths &&
                            scene->dangerMarks[pathIndex] != nullptr;
        if (nearEnd && !marked) {
            scene->addDangerous(pathIndex);
        } else if (!nearEnd && marked) {
            scene->removeDangerous(pathIndex);
        }

        int speed;
        if (seqState == SEQ_RUSH) {
            speed = kRollBackSpeed;
        } else if (head < kEntryPoint) {
            speed = kEntrySpeed;
        } else {
            speed = velocity;
            if (fastFrames > 0) speed = velocity + 1;
            if (slowFrames > 0) speed = velocity > 1 ? velocity - 1 : velocity;
            if (speed <= 0 || freezeFrames != 0) speed = 0;
        }

        if (speed > 0) {
            // The push from the tail stops at the first ball already far enough ahead: the
            // balls from there on are beyond a gap and keep their places.
            const int tail = balls.back()->getCurrentPoint();
            const int last = static_cast<int>(balls.size()) - 1;
            for (int k = 0; k <= last; ++k) {
                Ball* ball = balls[static_cast<std::size_t>(last - k)];
                const double target = static_cast<double>(tail) + speed + 52.0 * k;
                const long point = static_cast<long>(target);
                if (ball->getCurrentPoint() >= point) break;
                moveOrHide(ball, point);
            }

            if (balls.front()->isVisible()) {
                if (!scene->lost && scene->generating &&
                    balls.back()->getCurrentPoint() > kSpacing) {
                    generateNewBall();
                }
            } else {
                removeHead();
                if (!scene->lost) {
                    scene->generating = false;
                    scene->lost = true;
                    return;
                }
            }
        }
    }
    if (scene->popRequest) BallSeqControl::genartePop();
}

void BallSeq::moveForwardOneBallFrom(int& index, int step) {
    // After a bomb the index may lie beyond the chain; there is nothing in front to push then.
    if (balls.empty() || index <= 0 || index > static_cast<int>(balls.size())) return;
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
        --index;
    }
}

void BallSeq::moveBackward(int count, int step) {
    if (count <= 0 || count > static_cast<int>(balls.size())) return;
    const int head = balls.front()->getCurrentPoint() - step;
    for (int i = 0; i < count; ++i)
        balls[static_cast<std::size_t>(i)]->moveToPoint(head - kSpacing * i, *path);
}

void BallSeq::addRollBack(int index, int count) {
    int width = count;
    std::vector<Gap> kept;
    for (const Gap& gap : gaps) {
        if (gap.index - count > index) {
            kept.push_back({gap.index - count, gap.count});
        } else {
            width += gap.count;
        }
    }
    gaps = std::move(kept);
    if (index > 0) gaps.push_back({index, width});
}

Ball* BallSeq::getRandomBall() const {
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
        BallShading::updateGlProgramState(ball);
}

void BallSeq::updatePostion() {
    PlayScene* scene = playScene;
    for (int* frames : {&freezeFrames, &slowFrames, &fastFrames})
        if (*frames > 0) --*frames;

    if (scene->lost && seqState != SEQ_RUSH) {
        seqState = SEQ_RUSH;
        scene->generating = false;
    }
    if (!scene->generating && balls.empty()) {
        seqState = SEQ_FINISHED;
        askCannonForAvailableColours();
        BallSeqControl::updateTaskOver();
    }

    switch (seqState) {
        case SEQ_MOVE:
            if (!inserting && !settling) moveForward();
            break;
        case SEQ_MAKE_ROOM:
            if (inserting || settling) break;
            if (pendingShift > kEntrySpeed) {
                moveForwardOneBallFrom(insertIndex, kEntrySpeed);
                pendingShift -= kEntrySpeed;
            } else {
                moveForwardOneBallFrom(insertIndex, pendingShift);
                pendingShift = 0;
                tryEliminateLinkedBall(insertIndex, true);
                insertIndex = -1;
            }
            break;
        case SEQ_ROLL_BACK:
            if (inserting || settling) break;
            if (pendingShift > kRollBackSpeed) {
                moveBackward(rollIndex, kRollBackSpeed);
                pendingShift -= kRollBackSpeed;
            } else {
                moveBackward(rollIndex, pendingShift);
                pendingShift = 0;
                if (rollIndex < static_cast<int>(balls.size()) || scene->generating)
                    SoundManager::playRollbackCollision();
                tryEliminateLinkedBall(rollIndex, false);
            }
            break;
        case SEQ_RUSH:
            if (scene->elimAnimCount == 0) moveForward();
            break;
        case SEQ_FINISHED:
            break;
    }
}
