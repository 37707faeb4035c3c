// The play layer's score, counters, coin rewards and bombs.
#include <cstdio>
#include <cstdlib>

#include "data/DataManager.h"
#include "data/StringUtil.h"
#include "engine/action/BezierTo.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LoadingBar.h"
#include "menus/MyCoins.h"
#include "menus/Number.h"
#include "play/PlayScene.h"
#include "shooter/Cannon.h"
#include "sound/SoundManager.h"

namespace {

// A reward's coins start this far apart; the credit follows the last one.
constexpr float kCoinInterval = 0.2f;
// The same order as the bars, so a coin is not drawn beneath the counter it flies to.
constexpr int kCoinZOrder = 12;

}  // namespace

int PlayScene::getScore() const {
    return std::atoi(StringUtil::decodeData(scoreText).c_str());
}

void PlayScene::setScore(int value) {
    // The longest int, -2147483648, takes 11 characters and the terminator, so 16 are enough.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    scoreText = StringUtil::encodeData(text);
}

void PlayScene::addScore(int points) {
    // Only the stored score changes here. The numerals catch up frame by frame in increamentScore.
    setScore(getScore() + points);
}

void PlayScene::increamentScore(float) {
    const int score = getScore();
    // The display only counts upwards: a score set below shownScore leaves the numerals as they
    // are.
    if (score <= shownScore) return;
    // Large gains run through in hundreds, then tens, then ones.
    const int gap = score - shownScore;
    // A gap of 250 takes two steps of 100, four of 10 and ten of 1. Each step is at most the gap,
    // so the display never passes the score.
    shownScore += gap > 100 ? 100 : gap > 10 ? 10 : 1;
    updateMyScore();
}

void PlayScene::updateMyScore() {
    if (scoreLabel) scoreLabel->removeFromParent();
    // Cleared before the check for the bar, so that an early return leaves no pointer to the
    // removed node.
    scoreLabel = nullptr;
    if (!topBar) return;
    scoreLabel = Number::getInstance()->convert("number_7", shownScore, GRAVITY_CENTER);
    scoreLabel->setAnchorPoint({0, 0.5f});
    scoreLabel->setPosition(visibleSize.width / 2 + 110, 50);
    scoreLabel->setScale(0.7f);
    topBar->addChild(scoreLabel);
}

void PlayScene::addBallNumber() {
    ++generatedBallCount;
}

void PlayScene::addEliminatedNumber() {
    // Counts even when there is no bar. The 100.0 below keeps the division in floating point, so 1
    // ball of 80 gives 1.25 and not 1.
    ++eliminatedCount;
    // Before the level's tasks are counted there is no total to show a share of.
    if (progressBar && progressTotal > 0)
        progressBar->setPercent(static_cast<float>(eliminatedCount * 100.0 / progressTotal));
}

void PlayScene::addComboElimnate() {
    ++comboCount;
    // Every third shot combo in a row puts a power-up on the board.
    if (comboCount > 2 && comboCount % 3 == 0) popRequest = true;
    if (cannon) cannon->addPowerValue();
    tellHints(HintId::MATCH);
}

void PlayScene::addRollbackComboElimnate() {
    // Kept apart from comboCount, so closing gaps never bring the next power-up nearer.
    ++rollbackComboCount;
    if (cannon) cannon->addPowerValue();
}

// The amount may be negative: buyBomb takes its price through here.
void PlayScene::addGold(int n) {
    if (coinCounter) {
        coinCounter->addCoins(n);
    } else {
        DataManager::addCoins(n);
    }
}

void PlayScene::showAddCoins(int n, engine::Vec2 position) {
    // Three coins set off at 0, 0.2 and 0.4 s and the credit follows at 0.6 s. With n at 0 no coin
    // flies and the credit adds nothing.
    for (int i = 0; i < n; ++i) {
        runAction(engine::Sequence::create(
            engine::DelayTime::create(static_cast<float>(i) * kCoinInterval),
            engine::CallFunc::create([this, position] { fallCoins(0, position); })));
    }
    runAction(
        engine::Sequence::create(engine::DelayTime::create(static_cast<float>(n) * kCoinInterval),
                                 engine::CallFunc::create([this, n] { addGold(n); })));
}

void PlayScene::fallCoins(float, engine::Vec2 position) {
    engine::Sprite* coin = engine::Sprite::create("prop/0.png");
    // A missing picture costs only the flight, because the credit is a separate action.
    if (!coin) return;
    coin->setPosition(position);
    addChild(coin, kCoinZOrder);
    const engine::Vec2 counter = coinCounter ? coinCounter->getPosition() : position;
    // Both control points lie 200 above the ends, so the coin rises, arches over and drops onto
    // the counter.
    const engine::BezierConfig flight{
        {position.x, position.y + 200}, {counter.x, counter.y + 200}, counter};
    // The scaling takes 0.9 s and the flight 1 s. The spawn lasts as long as the longer one, so
    // the sound and the removal come on arrival.
    coin->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::Sequence::create(engine::ScaleTo::create(0.4f, 2.0f),
                                                       engine::DelayTime::create(0.3f),
                                                       engine::ScaleTo::create(0.2f, 1.0f)),
                              engine::BezierTo::create(1.0f, flight)),
        engine::CallFunc::create([] { SoundManager::playGetCoin(); }),
        engine::RemoveSelf::create()));
}

int PlayScene::getBombPrice() const {
    const int paths = currentTask ? currentTask->getActivePathNumber() : 0;
    // The price rises with each purchase and with the paths in use: the second bomb of a level on
    // a 3-path task costs 10 * 2 * 3 = 60. Without a task it is 0.
    return bombBasePrice * (bombsBought + 1) * paths;
}

void PlayScene::updateBombPrice() {
    if (coinCounter) coinCounter->updateCoinsShow();
    if (bombPriceLabel) bombPriceLabel->removeFromParent();
    bombPriceLabel = nullptr;
    if (!bombPanel) return;
    bombPriceLabel = Number::getInstance()->convert("number_7", getBombPrice(), GRAVITY_CENTER);
    bombPriceLabel->setScale(0.55f);
    bombPriceLabel->setPosition(80, 3);
    bombPanel->addChild(bombPriceLabel);
}

void PlayScene::buyBomb() {
    // Read before bombsBought goes up, because the price depends on it. On two paths the first
    // bomb costs 20, and the label then shows 40 for the next.
    const int price = getBombPrice();
    // Having exactly the price is enough.
    if (price > DataManager::getMyCoins()) return;
    ++bombsBought;
    SoundManager::playClick();
    bombRequest = true;
    addGold(-price);
    // Follows both the new count and the payment, so the label and the coin counter show the state
    // after the purchase.
    updateBombPrice();
    tellHints(HintId::BOMB);
}
