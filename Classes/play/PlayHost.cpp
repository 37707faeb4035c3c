// What the chains ask of the play layer as their host, beyond the counters (PlayScore.cpp) and
// the danger marks (PlayPause.cpp): pop-ups, the freeze flash, timed calls and the cannon.
#include "chain/BallSeqControl.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/FadeOut.h"
#include "engine/action/FadeTo.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/scene/Sprite.h"
#include "play/EffectManager.h"
#include "play/PlayScene.h"
#include "shooter/Cannon.h"

void PlayScene::showScoreEffect(engine::Vec2 position, int points) {
    EffectManager::showScoreEffect(position, points);
}

void PlayScene::showComboEffect() {
    EffectManager::showComboEffect({360, visibleSize.height * 0.5f + 200});
}

void PlayScene::showFreezeFlash() {
    // Over the centre of the design area.
    engine::Sprite* flash = engine::Sprite::create("effect/freez.png");
    if (!flash) return;
    flash->setPosition(360, 640);
    addChild(flash, 12);
    flash->runAction(
        engine::Sequence::create(engine::Spawn::create(engine::ScaleTo::create(0.25f, 8.0f),
                                                       engine::FadeTo::create(0.25f, 100)),
                                 engine::FadeOut::create(0.2f), engine::RemoveSelf::create()));
}

void PlayScene::runAfter(float seconds, std::function<void()> then) {
    runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                       engine::CallFunc::create(std::move(then))));
}

void PlayScene::askCannonForAvailableColours() {
    if (cannon) cannon->changeReadyAndWaitBallTypeToAviableType(false);
}

void PlayScene::resetCannonPower() {
    if (cannon) cannon->resetPowerValue();
}

void PlayScene::updateCannonGlProgramState() {
    if (cannon) cannon->updateGlProgramState();
}

engine::Size PlayScene::getFieldSize() const {
    return visibleSize;
}
