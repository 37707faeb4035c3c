// The play layer's touches: aiming while the finger moves; on release a swap, a move to
// another emplacement or a shot. A desktop click that cannot fire yet is kept a moment.
#include <cmath>

#include "chain/Ball.h"
#include "chain/BallSeqControl.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "play/PlayScene.h"
#include "shooter/Cannon.h"
#include "sound/SoundManager.h"

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

engine::Vec2 PlayScene::toBallLayer(const engine::Vec2& point) const {
    return ballLayer->convertToNodeSpace(point);
}

void PlayScene::aimAt(engine::Vec2 target) {
    const engine::Vec2 d = target - shooterPosition;
    // The signed angle from straight up, counter-clockwise positive; the barrel turns
    // clockwise positive.
    const engine::Vec2 up(0, 1);
    const float angle = std::atan2(up.cross(d), up.dot(d));
    cannon->setRotation(-angle * kDegreesPerRadian);
}

bool PlayScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // As on a phone, one finger plays: a second one landing meanwhile neither aims nor fires.
    if (aimingTouch) return false;
    aimingTouch = touch->getId();
    return true;
}

void PlayScene::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (cannon) aimAt(toBallLayer(touch->getLocation()));
}

void PlayScene::onTouchEnded(engine::Touch* touch, engine::Event*) {
    aimingTouch.reset();
    if (lost || !cannon) return;
    const engine::Vec2 point = toBallLayer(touch->getLocation());
    if (cannon->isClicked(point)) {
        cannon->swapeBall();
        tellHints(HintId::SWAP);
        return;
    }
    for (engine::Sprite* emplacement : emplacements) {
        if (emplacement->getBoundingBox().containsPoint(point)) {
            shooterPosition = emplacement->getPosition();
            cannon->setPosition(shooterPosition);
            tellHints(HintId::BASES);
            return;
        }
    }
    if (canFire()) {
        aimAt(point);
        shootReadyBall(touch);
    } else if (touch->isPointer()) {
        keptClick.keep(point);
    }
}

void PlayScene::onTouchCancelled(engine::Touch*, engine::Event*) {
    aimingTouch.reset();
}

void PlayScene::shootReadyBall(engine::Touch* touch) {
    shootTowards(toBallLayer(touch->getLocation()));
}

void PlayScene::shootTowards(const engine::Vec2& target) {
    SoundManager::playShoot();
    cannon->shootReadyBall();
    if (flyingBall) {
        engine::Vec2 direction = target - flyingBall->getPosition();
        // A release right on the muzzle still sends the ball the way the barrel points.
        if (direction.lengthSquared() == 0) direction = target - shooterPosition;
        flyingBall->setMoveVector(direction.getNormalized());
    }
    cannon->moveWaiteToReady(BallSeqControl::getRandomAvailableBallType());
    tellHints(HintId::AIM);
}
