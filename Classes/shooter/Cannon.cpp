/*
 * Draws the cannon, keeps its ready and waiting balls, and turns a shot into a ball on the chains'
 * layer. moveWaiteToReady fills both places, and shootReadyBall empties the ready one, which must
 * be filled again before another shot. Both balls are children of the barrel, so they turn with it
 * when setRotation aims. addPowerValue counts steps on the bar and, when it is full, makes the
 * waiting ball colourful. The shared BallSeqControl::host supplies the task, the ball layer and
 * the place for the flying ball.
 */
#include "shooter/Cannon.h"

#include <cstdlib>
#include <set>
#include <string>

#include "chain/Ball.h"
#include "chain/BallSeqControl.h"
#include "chain/ChainHost.h"
#include "data/StringUtil.h"
#include "engine/action/FadeOut.h"
#include "engine/action/FadeTo.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/RotateBy.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/ui/LoadingBar.h"
#include "sound/SoundManager.h"

namespace {

constexpr engine::Vec2 kBarrelPosition{62.5f, 80};
constexpr engine::Vec2 kBarrelBackPosition{67.5f, 85};
constexpr engine::Vec2 kPowerBarPosition{62.5f, 41};
// The cover is the barrel's picture again, drawn over the balls the barrel holds.
constexpr int kCoverZOrder = 1024;
constexpr int kPowerBarZOrder = 11;
constexpr int kFlashZOrder = 12;
constexpr float kStartScale = 0.1f;
constexpr float kEntranceSeconds = 1.0f;
constexpr float kEntranceDegrees = 2160;

}  // namespace

Cannon* Cannon::create() {
    return engine::createAutoreleased<Cannon>();
}

engine::Sprite* Cannon::generateBottom() {
    return engine::Sprite::createOrEmpty("cannon/emplacement.png");
}

bool Cannon::init() {
    if (!Sprite::init()) return false;
    setContentSize({kWidth, kHeight});
    setAnchorPoint({0.5f, 0.48f});

    barrelBack = engine::Sprite::createOrEmpty("cannon/cannon_1.png");
    barrel = engine::Sprite::createOrEmpty("cannon/cannon_0.png");
    engine::Sprite* cover = engine::Sprite::createOrEmpty("cannon/cannon_0.png");
    // Past this test both barrel sprites are set; setRotation, addBall and shootReadyBall use them
    // without testing again.
    if (!barrelBack || !barrel || !cover) return false;
    barrelBack->setPosition(kBarrelBackPosition);
    addChild(barrelBack);
    barrel->setPosition(kBarrelPosition);
    addChild(barrel);
    cover->setPosition(kBarrelPosition);
    // A child of the barrel, so the cover and the power bar on it turn along when aiming.
    barrel->addChild(cover, kCoverZOrder);

    powerBar = engine::LoadingBar::create("cannon/power.png", 0);
    // The bar is optional: without it the cannon still works, and setPowerBar and getPowerPercent
    // test for it.
    if (powerBar) {
        powerBar->setPosition(kPowerBarPosition);
        cover->addChild(powerBar, kPowerBarZOrder);
    }
    // The cannon stays at a tenth of its size until enterAnimation scales it up to 1.
    setScale(kStartScale);
    return true;
}

void Cannon::enterAnimation() {
    // Loads the balls before the actions start, so they are in the barrel while it spins and
    // grows. With both places empty, this one call fills both.
    moveWaiteToReady(BallSeqControl::getRandomAvailableBallType());
    // The spin turns the cannon through setRotation, so the barrel and its back turn as when
    // aiming: the node stays upright, and the spin ends where it started.
    runAction(engine::RotateBy::create(kEntranceSeconds, kEntranceDegrees));
    runAction(engine::ScaleTo::create(kEntranceSeconds, 1.0f));
}

Ball* Cannon::addBall(BALL_TYPE type, engine::Vec2 position) {
    Ball* ball = Ball::create(type);
    if (!ball) return nullptr;
    ball->setPosition(position);
    barrel->addChild(ball, kBallZOrder);
    return ball;
}

void Cannon::moveWaiteToReady(BALL_TYPE type) {
    // A ready ball still in place makes the call do nothing, so calling again before a shot does
    // not lose a ball.
    if (readyBall || type < BALL_COLOR_0 || type > BALL_COLORFUL) return;
    if (waitBall) {
        readyBall = waitBall;
        waitBall = nullptr;
        readyBall->setPosition(kReadyPosition);
    } else {
        // Only the first fill, or one after the waiting ball is gone, comes here. If `type` is 2
        // and the task draws 4, the ready ball is 4 and the waiting one 2; a draw outside the
        // colour range leaves both at 2.
        int kind = type;
        const ChainHost* host = BallSeqControl::host;
        if (host && host->currentTask) {
            const int drawn = host->currentTask->getRandomBallType();
            if (drawn >= BALL_COLOR_0 && drawn <= BALL_COLORFUL) kind = drawn;
        }
        readyBall = addBall(static_cast<BALL_TYPE>(kind), kReadyPosition);
    }
    waitBall = addBall(type, kWaitPosition);
}

void Cannon::swapeBall() {
    if (!readyBall || !waitBall) return;
    SoundManager::playSwap();
    // The kinds change places, not the nodes, so positions and roles stay as they are. The old
    // kind is saved first because changeTo overwrites it.
    const BALL_TYPE wasReady = readyBall->getBallType();
    readyBall->changeTo(waitBall->getBallType());
    waitBall->changeTo(wasReady);
    // Chosen after the exchange, so the ring matches the new ready ball. Without a picture the
    // swap still stands.
    engine::Sprite* ring =
        engine::Sprite::create(StringUtil::numbered("ball/ring_%d.png", readyBall->getBallType()));
    if (!ring) return;
    ring->setPosition(kBarrelPosition);
    ring->setScale(0.2f);
    addChild(ring);
    ring->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.0f),
                                             engine::FadeOut::create(0.2f),
                                             engine::RemoveSelf::create()));
}

void Cannon::shootReadyBall() {
    ChainHost* host = BallSeqControl::host;
    if (!readyBall || !host || !host->ballLayer) return;
    engine::Sprite* layer = host->ballLayer;
    // Worked out while the ball is still on the barrel: its place goes from barrel to world to
    // layer coordinates, so the shot starts where the ball was seen, whatever the aim.
    const engine::Vec2 muzzle =
        layer->convertToNodeSpace(barrel->convertToWorldSpace(readyBall->getPosition()));
    const BALL_TYPE type = readyBall->getBallType();
    readyBall->removeFromParent();
    readyBall = nullptr;
    Ball* shot = Ball::create(type);
    // The shot is handed over to the chains, which test it for a hit.
    host->flyingBall = shot;
    if (!shot) return;
    shot->setPosition(muzzle);
    layer->addChild(shot, kBallZOrder);
}

bool Cannon::isClicked(engine::Vec2 point) const {
    // The point must be in the coordinates of the cannon's parent, as getPosition is.
    return getPosition().distance(point) < kTapRadius;
}

void Cannon::setRotation(float degrees) {
    barrel->setRotation(degrees);
    barrelBack->setRotation(degrees);
}

float Cannon::getBarrelRotation() const {
    return barrel->getRotation();
}

void Cannon::setPowerBar(float percent) {
    if (powerBar) powerBar->setPercent(percent);
}

float Cannon::getPowerPercent() const {
    return powerBar ? powerBar->getPercent() : 0;
}

void Cannon::resetPowerValue() {
    powerValue = 0;
    setPowerBar(0);
}

void Cannon::addPowerValue() {
    ++powerValue;
    if (powerValue < kPowerSteps) {
        // The cast comes before the division to keep fractions: with 8 steps, the first would show
        // 12.5 percent.
        setPowerBar(static_cast<float>(powerValue) * 100 / kPowerSteps);
        return;
    }
    // The step that reaches kPowerSteps brings the count back to 0, so the next round starts
    // empty.
    powerValue %= kPowerSteps;
    setPowerBar(0);
    changeWaitToColorFul();
}

void Cannon::changeWaitToColorFul() {
    if (!waitBall) return;
    waitBall->changeTo(BALL_COLORFUL);
    engine::Sprite* flash = engine::Sprite::create("effect/colorful.png");
    if (!flash) return;
    flash->setPosition(kBarrelPosition);
    addChild(flash, kFlashZOrder);
    // The spawn lasts as long as its longer part, 0.6 s, and the fade adds 0.5 s, so the flash
    // removes itself after 1.1 s.
    flash->runAction(
        engine::Sequence::create(engine::Spawn::create(engine::ScaleTo::create(0.25f, 3.0f),
                                                       engine::FadeTo::create(0.6f, 80)),
                                 engine::FadeOut::create(0.5f), engine::RemoveSelf::create()));
}

BALL_TYPE Cannon::getReadyBallType() const {
    return readyBall ? readyBall->getBallType() : BALL_NONE;
}

void Cannon::updateGlProgramState() {
    const ChainHost* host = BallSeqControl::host;
    // A shot has left the barrel, so the flying ball is fetched from the host.
    Ball* const balls[] = {readyBall.get(), host ? host->flyingBall : nullptr, waitBall.get()};
    for (Ball* ball : balls)
        if (ball) ball->updateGlProgramState();
}

void Cannon::changeReadyAndWaitBallTypeToAviableType(bool newTask) {
    Ball* const balls[] = {readyBall.get(), waitBall.get()};
    if (newTask) {
        const ChainHost* host = BallSeqControl::host;
        if (!host || !host->currentTask) return;
        const int kinds = host->currentTask->getBallTypeNumber();
        // A task without colours has nothing to change to.
        if (kinds <= 0) return;
        for (Ball* ball : balls) {
            // With 4 kinds, a ball of kind 5 becomes a random one from 0 to 3 and a ball of kind 3
            // stays. Colourful balls are left alone.
            if (ball && ball->getBallType() != BALL_COLORFUL && ball->getBallType() >= kinds)
                ball->changeTo(static_cast<BALL_TYPE>(lrand48() % kinds));
        }
        return;
    }
    const std::set<BALL_TYPE> onBoard = BallSeqControl::getAvailableBallTypes();
    // Also keeps begin() below from being read on an empty set.
    if (onBoard.empty()) return;
    for (Ball* ball : balls) {
        // The set is sorted, so the replacement is the lowest kind on the board: with 1 and 4
        // there, a ball of kind 2 becomes 1 and a 4 stays.
        if (ball && ball->getBallType() != BALL_COLORFUL && !onBoard.contains(ball->getBallType()))
            ball->changeTo(*onBoard.begin());
    }
}
