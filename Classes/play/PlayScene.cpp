#include "play/PlayScene.h"

#include <cstdio>
#include <cstdlib>

#include "data/DataManager.h"
#include "data/StringUtil.h"
#include "engine/action/BezierTo.h"
#include "engine/action/Blink.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/platform/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LoadingBar.h"
#include "shooter/Cannon.h"
#include "sound/SoundManager.h"

PlayScene* playScene = nullptr;
engine::Size visibleSize;

namespace {

// A reward's coins start this far apart; the credit follows the last one.
constexpr float kCoinInterval = 0.2f;

}  // namespace

PlayScene* PlayScene::createWithoutScreen() {
    PlayScene* layer = new (std::nothrow) PlayScene();
    if (layer && layer->initState()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool PlayScene::initState() {
    if (!Layer::init()) return false;
    playScene = this;
    visibleSize = engine::Director::getInstance()->getVisibleSize();
    return true;
}

PlayScene::~PlayScene() {
    // Nothing may follow the pointer into a layer that is gone.
    if (playScene == this) playScene = nullptr;
}

int PlayScene::getScore() const {
    return std::atoi(StringUtil::decodeData(scoreText).c_str());
}

void PlayScene::setScore(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    scoreText = StringUtil::encodeData(text);
}

void PlayScene::addScore(int points) {
    setScore(getScore() + points);
}

void PlayScene::addBallNumber() {
    ++generatedBallCount;
}

void PlayScene::addEliminatedNumber() {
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
}

void PlayScene::addRollbackComboElimnate() {
    ++rollbackComboCount;
    if (cannon) cannon->addPowerValue();
}

void PlayScene::addGold(int n) {
    DataManager::addCoins(n);
}

void PlayScene::showAddCoins(int n, engine::Vec2 position) {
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
    if (!coin) return;
    coin->setPosition(position);
    addChild(coin, 12);
    const engine::Vec2 counter = coinCounter ? coinCounter->getPosition() : position;
    const engine::BezierConfig flight{
        {position.x, position.y + 200}, {counter.x, counter.y + 200}, counter};
    coin->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::Sequence::create(engine::ScaleTo::create(0.4f, 2.0f),
                                                       engine::DelayTime::create(0.3f),
                                                       engine::ScaleTo::create(0.2f, 1.0f)),
                              engine::BezierTo::create(1.0f, flight)),
        engine::CallFunc::create([] { SoundManager::playGetCoin(); }),
        engine::RemoveSelf::create()));
}

void PlayScene::addDangerous(int pathIndex) {
    if (pathIndex < 0 || pathIndex >= kMaxPaths || dangerMarks[pathIndex]) return;
    const DataManager::Path& path = DataManager::getCurrentPathByIndex(pathIndex);
    engine::Sprite* mark = engine::Sprite::create("effect/dangerous_1.png");
    if (!mark || path.empty() || !ballLayer) return;
    mark->setPosition(path.back());
    ballLayer->addChild(mark);
    mark->runAction(engine::RepeatForever::create(engine::Blink::create(2.0f, 2)));
    dangerMarks[pathIndex] = mark;
    if (!dangerMusicOn) {
        SoundManager::playBackGroundMusicDangerous();
        dangerMusicOn = true;
    }
}

void PlayScene::removeDangerous(int pathIndex) {
    if (pathIndex < 0 || pathIndex >= kMaxPaths) return;
    if (engine::Sprite* mark = dangerMarks[pathIndex]) {
        mark->removeFromParent();
        dangerMarks[pathIndex] = nullptr;
    }
    for (engine::Sprite* other : dangerMarks)
        if (other) return;
    SoundManager::playBackGroundMusicNormal();
    dangerMusicOn = false;
}
