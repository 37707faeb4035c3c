/*
 * Floats short-lived pictures over the balls and pays score as it does so. The combo banner ends
 * by calling the points pop-up, so a combo's bonus reaches the score by the same path as ordinary
 * points. Both work on the global playScene and its ball layer, and each picture removes itself
 * when its actions end.
 */
#include "play/EffectManager.h"

#include <cmath>

#include "engine/action/CallFunc.h"
#include "engine/action/EaseSineInOut.h"
#include "engine/action/FadeOut.h"
#include "engine/action/MoveBy.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/scene/Sprite.h"
#include "menus/Number.h"
#include "play/PlayScene.h"
#include "sound/SoundManager.h"

namespace {

// Pop-ups sit with the balls in the ball layer.
constexpr int kPopUpZOrder = 11;

}  // namespace

void EffectManager::showScoreEffect(engine::Vec2 position, int points) {
    PlayScene* scene = playScene;
    if (scene->ballLayer) {
        engine::Node* numeral = Number::getInstance()->convert("number_7", points, GRAVITY_CENTER);
        numeral->setPosition(position);
        numeral->setScale(0.5f);
        scene->ballLayer->addChild(numeral, kPopUpZOrder);
        numeral->runAction(engine::Sequence::create(
            engine::EaseSineInOut::create(engine::MoveBy::create(1.0f, {0, 40})),
            engine::RemoveSelf::create()));
    }
    // Runs with or without a ball layer: the points count even when there is nowhere to show them.
    scene->addScore(points);
}

void EffectManager::showComboEffect(engine::Vec2 position) {
    PlayScene* scene = playScene;
    if (!scene->ballLayer) return;
    // Without its picture the banner still keeps the time until the bonus.
    engine::Sprite* banner = engine::Sprite::create("fonts/combo/combo.png");
    if (!banner) banner = engine::Sprite::create();
    if (!banner) return;
    banner->setPosition(position);
    scene->ballLayer->addChild(banner, kPopUpZOrder);
    // Copied now, because the number shown and the bonus paid must agree even if the scene's count
    // changes while the banner plays.
    const int combo = scene->rollbackComboCount;
    engine::Node* count = Number::getInstance()->convert("number_4", combo, GRAVITY_CENTER);
    count->setPosition(banner->getContentSize().width, 0);
    banner->addChild(count);
    banner->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.5f, 1.6f),
        engine::Spawn::create(engine::MoveBy::create(0.4f, {0, 60}),
                              engine::ScaleTo::create(0.4f, 1.0f)),
        engine::FadeOut::create(0.1f), engine::CallFunc::create([position, combo] {
            // Reached after 0.5 + 0.4 + 0.1 = 1 second. A combo of 3 pays 2^3 * 100 = 800, shown
            // 60 higher, where the banner's move ended.
            const int bonus = static_cast<int>(std::pow(2.0, combo) * 100);
            showScoreEffect({position.x, position.y + 60}, bonus);
            playScene->rollbackComboCount = 0;
        }),
        engine::RemoveSelf::create()));
    SoundManager::playRollbackCombo();
}
