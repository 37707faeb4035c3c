// The play layer's desktop controls: the pointer and the left stick aim, the keys and
// controller buttons of the desktop table turn, fire, swap, change bases, buy bombs and pause,
// and a click that came too early is kept until the cannon may fire.
#include <cmath>

#include "chain/BallSeqControl.h"
#include "engine/scene/Sprite.h"
#include "play/PlayScene.h"
#include "shell/DesktopControls.h"
#include "shooter/Cannon.h"

namespace {

using Key = engine::EventKeyboard::KeyCode;

// Degrees the barrel turns a step while a turn key is held: 90 a second, three times that
// with Shift.
constexpr float kTurnPerStep = 1.5f;
constexpr float kFastTurnPerStep = 4.5f;
// A stick pushed less than this far is resting.
constexpr float kStickDeadZone = 0.3f;
// A shot fired by a key goes along the barrel towards a point this far out.
constexpr float kKeyShotReach = 2000;
constexpr float kRadiansPerDegree = 0.01745329f;

}  // namespace

bool PlayScene::canFire() const {
    return !flyingBall && BallSeqControl::canShoot() && !allTasksDone && cannon &&
           cannon->getReadyBallType() != BALL_NONE;
}

void PlayScene::onPointerMoved(const engine::Vec2& location) {
    if (cannon && pauseDepth == 0) aimAt(toBallLayer(location));
}

void PlayScene::onLeftStick(const engine::Vec2& stick) {
    // Its axes come one by one: the step aims with where they all are.
    leftStick = stick;
}

void PlayScene::onKeyPressed(Key code, engine::Event*) {
    if (pauseDepth > 0 || !cannon) return;
    heldKeys.insert(code);
    using A = DesktopAction;
    if (DesktopControls::means(code, A::BUY_BOMB)) {
        buyBomb();
        return;
    }
    // What a release on the play field may do, the keys may do.
    if (lost) return;
    if (DesktopControls::means(code, A::FIRE) && canFire()) {
        const float radians = cannon->getBarrelRotation() * kRadiansPerDegree;
        shootTowards(shooterPosition +
                     engine::Vec2(std::sin(radians), std::cos(radians)) * kKeyShotReach);
    } else if (DesktopControls::means(code, A::SWAP)) {
        cannon->swapeBall();
        tellHints(HintId::SWAP);
    } else if (DesktopControls::means(code, A::NEXT_EMPLACEMENT)) {
        moveAlongEmplacements(1);
    } else if (DesktopControls::means(code, A::PREVIOUS_EMPLACEMENT)) {
        moveAlongEmplacements(-1);
    }
}

void PlayScene::moveAlongEmplacements(int step) {
    const int count = static_cast<int>(emplacements.size());
    if (count < 2) return;
    int current = 0;
    for (int i = 0; i < count; ++i)
        if (emplacements.at(static_cast<std::size_t>(i))->getPosition() == shooterPosition)
            current = i;
    const int next = ((current + step) % count + count) % count;
    shooterPosition = emplacements.at(static_cast<std::size_t>(next))->getPosition();
    cannon->setPosition(shooterPosition);
    tellHints(HintId::BASES);
}

void PlayScene::stepDesktopControls() {
    if (!cannon) return;
    using A = DesktopAction;
    int turn = 0;
    bool fast = false;
    for (Key code : heldKeys) {
        turn += DesktopControls::means(code, A::TURN_RIGHT) ? 1 : 0;
        turn -= DesktopControls::means(code, A::TURN_LEFT) ? 1 : 0;
        fast = fast || DesktopControls::means(code, A::TURN_FASTER);
    }
    if (turn != 0) {
        const float step =
            static_cast<float>(turn > 0 ? 1 : -1) * (fast ? kFastTurnPerStep : kTurnPerStep);
        cannon->setRotation(std::remainder(cannon->getBarrelRotation() + step, 360.0f));
    }
    if (leftStick.length() > kStickDeadZone) aimAt(shooterPosition + leftStick);

    if (!keptClick.isKept()) return;
    if (lost) {
        keptClick.drop();
    } else if (canFire()) {
        const engine::Vec2 point = keptClick.getPoint();
        keptClick.drop();
        aimAt(point);
        shootTowards(point);
    } else {
        keptClick.age();
    }
}
