/*
 * Keeps the picture-digit balance on the plaque in step with the total stored by DataManager.
 * Coins come in through addCoins: a visible counter changes the stored total and then animates the
 * amount, while a hidden one only adds to the static delayAddCoins. That sum outlives the node, so
 * the next counter built finds it in init and pays it in through payHeldBack. The numeral is not
 * edited in place; updateCoinsShow rebuilds it from the stored balance.
 */
#include "menus/MyCoins.h"

#include <string>

#include "data/DataManager.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/scene/Label.h"
#include "engine/scene/SpriteFrame.h"
#include "menus/Number.h"
#include "sound/SoundManager.h"

int MyCoins::delayAddCoins = 0;

namespace {

constexpr float kHeldBackDelay = 0.5f;
constexpr float kNumeralScale = 0.7f;
constexpr float kGainSeconds = 0.8f;
constexpr float kSpendSeconds = 0.6f;
constexpr float kSpendRise = 100;

}  // namespace

MyCoins* MyCoins::create() {
    return engine::createAutoreleased<MyCoins>();
}

void MyCoins::onExit() {
    DataManager::saveData();
    Sprite::onExit();
}

bool MyCoins::init() {
    if (!Sprite::init()) return false;
    engine::SpriteFrame* plaque =
        engine::SpriteFrame::create("level_select/coin_bg.png", {0, 0, 252, 111});
    // Without its plaque (a broken install) the balance still shows.
    if (plaque) setSpriteFrame(plaque);
    updateCoinsShow();
    // The numeral drawn above leaves out the held-back coins. With 100 saved and 50 held it reads
    // 100, and in a visible counter turns to 150 after the 0.5 s delay and the 0.8 s flight of
    // "+50".
    if (delayAddCoins > 0) {
        runAction(engine::Sequence::create(engine::DelayTime::create(kHeldBackDelay),
                                           engine::CallFunc::create([this] { payHeldBack(); })));
    }
    return true;
}

void MyCoins::payHeldBack() {
    // Taken first: a counter hidden by now holds the coins back again.
    const int held = delayAddCoins;
    delayAddCoins = 0;
    addCoins(held);
}

void MyCoins::updateCoinsShow() {
    // The old numeral has to go before its pointer is overwritten, or it would stay drawn under
    // the new one.
    if (_coinValue) _coinValue->removeFromParent();
    _coinValue =
        Number::getInstance()->convert("number_6", DataManager::getMyCoins(), GRAVITY_CENTER);
    _coinValue->setScale(kNumeralScale);
    _coinValue->setName("coinValue");
    _coinValue->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    const engine::Size& size = getContentSize();
    _coinValue->setPosition(size.width * 0.6f, size.height * 0.6f);
    addChild(_coinValue);
}

void MyCoins::addCoins(int n) {
    if (!isVisible()) {
        delayAddCoins += n;
        return;
    }
    // Stored before the animation, because updateCoinsShow reads the balance back from
    // DataManager.
    DataManager::addCoins(n);
    playAddCoins(n);
}

void MyCoins::playAddCoins(int n) {
    if (n >= 1) {
        SoundManager::playGetCoin();
        engine::Label* label =
            engine::Label::createWithBMFont("ui_font.fnt", "+" + std::to_string(n));
        if (!label) {
            // Without the font the new balance still shows, at once.
            updateCoinsShow();
            return;
        }
        label->setScale(1.3f);
        label->setPosition(160, 160);
        addChild(label);
        label->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::MoveTo::create(kGainSeconds, {160, 60}),
                                  engine::ScaleTo::create(kGainSeconds, 0.9f)),
            engine::CallFunc::create([this] { updateCoinsShow(); }), engine::RemoveSelf::create()));
        return;
    }
    // Zero and negative amounts come here. For -30 the numeral changes at once, and to_string
    // supplies the minus sign on the rising label.
    SoundManager::playOutCoin();
    updateCoinsShow();
    if (engine::Label* label = engine::Label::createWithBMFont("ui_font.fnt", std::to_string(n))) {
        label->setScale(0.8f);
        // The counter's place in its parent, taken as a place on the counter.
        label->setPosition(getPosition());
        addChild(label);
        label->runAction(engine::Sequence::create(
            engine::MoveBy::create(kSpendSeconds, {0, kSpendRise}), engine::RemoveSelf::create()));
    }
}
