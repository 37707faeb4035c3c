/*
 * Settles a finished level's result and plays it back as a chain of timed steps. The result is
 * settled first, because the panel's stars, buttons and rows are built from the star count, the
 * reward and the next level worked out there. The slide-in then calls for the rows, the rows
 * schedule the first star, and a star's own animation starts the one after it. Scores, stars and
 * coins are changed in memory while the panel is set up and written out when the layer exits.
 */
#include "menus/GameOver.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "data/DataManager.h"
#include "data/LevelPack.h"
#include "data/LevelResults.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/FadeIn.h"
#include "engine/action/JumpBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/ScaleBy.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/platform/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "menus/LevelSelectScene.h"
#include "play/PlayScene.h"
#include "play/Shake.h"
#include "shell/CallBack.h"
#include "shell/DesktopControls.h"
#include "sound/SoundManager.h"

namespace {

constexpr float kPanelWidth = 540;
constexpr float kPanelHeight = 400;
constexpr float kPanelCentreX = 270;
// The panel starts left of the screen and slides to the middle, so it is out of sight while init
// builds it.
constexpr float kPanelStartX = -620;
constexpr int kPanelZOrder = 10;
constexpr int kBuntingZOrder = 5;
constexpr float kBuntingAboveCentre = 320;
constexpr float kBuntingSmallScale = 0.88f;
constexpr float kBuntingShrinkSeconds = 1.5f;
constexpr float kBuntingGrowSeconds = 1.8f;
constexpr float kSlideInSeconds = 0.8f;
constexpr float kButtonY = -80;

struct StarPlace {
    float x, y, rotation, scale;
};
// The order is the order of appearance: middle, left, right, so a single star stands upright in
// the centre. buildPanel indexes this by star number without a check, so there must be a place for
// as many stars as LevelResults::starsFor can return.
constexpr StarPlace kStarPlaces[] = {
    {270, 445, 0, 1.0f}, {90, 390, -22, 0.8f}, {450, 390, 22, 0.8f}};
constexpr float kStarDelay = 0.15f;
constexpr float kStarGrowSeconds = 0.1f;
constexpr float kStarShrinkSeconds = 0.3f;
// A star is scaled by this and then by its inverse, which brings it back to the scale of its own
// place: a side star goes 0.8, 4, 0.8.
constexpr float kStarGrowth = 5;
constexpr float kStarJumpSeconds = 0.4f;
constexpr float kStarJumpHeight = 100;
constexpr float kFirstStarDelay = 0.1f;
constexpr float kShakeSeconds = 0.2f;
constexpr float kShakeStrength = 20;
constexpr int kParticleZOrder = 10;

constexpr float kRowTextX = 290;
constexpr float kRowFirstY = 225;
constexpr float kRowStep = 70;
constexpr float kRowScale = 0.9f;
constexpr float kRowStartX = 720;
constexpr float kRowSlideSeconds = 1.0f;
constexpr float kRewardValueX = 340;
constexpr float kCoinX = 310;
constexpr float kCoinScale = 0.75f;
constexpr float kCoinSlideSeconds = 0.8f;

// The value is padded to at least three characters: 7 becomes "  7" and 1250 stays as it is.
std::string valueText(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%3d", value);
    return text;
}

engine::Button* addButton(engine::Node* panel, const char* picture, float x) {
    engine::Button* button = engine::Button::create(picture);
    if (!button) return nullptr;
    button->setPosition(x, kButtonY);
    panel->addChild(button);
    return button;
}

// Wraps an action so that it runs when the touch ends on the button, not on its earlier events.
// The lambda keeps its own copy of the action, since the argument may be a temporary that is gone
// by the time of the touch.
engine::Button::TouchCallback onRelease(const std::function<void()>& action) {
    return [action](engine::Ref*, engine::Button::TouchEventType type) {
        if (type == engine::Button::TouchEventType::ENDED) action();
    };
}

// The anchor decides which way the text grows from its position: x = 1 makes it end there, as the
// captions do, and x = 0 makes it start there, as the values do.
engine::Label* addRowLabel(engine::Node* panel, const std::string& text, engine::Vec2 anchor,
                           engine::Vec2 position) {
    engine::Label* label = engine::Label::createWithBMFont("ui_font.fnt", text);
    if (!label) return nullptr;
    label->setScale(kRowScale);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    panel->addChild(label);
    return label;
}

}  // namespace

GameOver* GameOver::create() {
    return engine::createAutoreleased<GameOver>();
}

void GameOver::onExit() {
    DataManager::saveData();
    Layer::onExit();
}

bool GameOver::init() {
    // The score, the outcome and the progress are all read from the play layer, so nothing can be
    // settled without one.
    if (!Layer::init() || !playScene) return false;
    SoundManager::playBackGroundMusicNormal();
    const int level = DataManager::getCurrentLevel();
    const int score = playScene->getScore();
    const bool won = !playScene->lost;
    const int nextLevel = LevelResults::nextLevelAfter(level, LevelPack::levelCount());
    // This has to come before buildPanel, which creates as many stars as _starCount says, and
    // before showRows, which prints _reward. The best score comes back as a value because the rows
    // appear only after the slide.
    const int bestScore = settleResults(level, score, won, nextLevel);

    if (!buildPanel(won, nextLevel)) return false;
    blockPlayScene();
    listenToKeys(won, nextLevel);
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    // The rows are added when the panel has arrived, not before, so their own sliding starts on a
    // panel at rest.
    _panel->runAction(engine::Sequence::create(
        engine::MoveTo::create(kSlideInSeconds, {size.width / 2, size.height / 2}),
        engine::CallFunc::create([this, bestScore, score] { showRows(bestScore, score); })));
    return true;
}

// The setters for score and stars take no level while the getters do, so `level` must be the
// current level for both to concern the same entry. init passes getCurrentLevel for that reason.
int GameOver::settleResults(int level, int score, bool won, int nextLevel) {
    int bestScore = DataManager::getScoreByLevel(level);
    // A better score is kept after a loss as well.
    if (score > bestScore) {
        DataManager::setCurrentScore(score);
        bestScore = score;
    }
    // A loss ends here with _starCount and _reward still 0, so the panel gets no stars and the
    // reward row shows 0.
    if (!won) {
        SoundManager::playMissFail();
        return bestScore;
    }
    SoundManager::playGameSuccess();
    // The best level only rises here: winning an early level again does not close the later ones.
    if (nextLevel > DataManager::getBestLevel()) DataManager::setBestLevel(nextLevel);
    // Read before the new stars are stored, because the reward is worked out from the stars the
    // level had before this win.
    const int oldStars = DataManager::getStarByLevel(level);
    _starCount = LevelResults::starsFor(score, playScene->progressTotal);
    // Only an improvement is stored. Earning one star on a level that has three leaves three in
    // the saves, while the panel still shows the one just earned.
    if (_starCount > oldStars) DataManager::setCurrentStar(_starCount);
    _reward = LevelResults::rewardFor(score, oldStars);
    DataManager::addCoins(_reward);
    return bestScore;
}

void GameOver::blockPlayScene() {
    // The blocker joins the play layer's parent while this layer is still being created, so at
    // equal z-order it lies beneath the panel that is added later. Without a parent it goes into
    // this layer instead.
    engine::LayerColor* blocker = engine::LayerColor::create({100, 100, 100, 100});
    if (!blocker) return;
    engine::Node* scene = playScene->getParent();
    (scene ? scene : this)->addChild(blocker);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Claiming each touch with true, together with swallowing, is what stops it from reaching the
    // nodes below the blocker.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, blocker);
}

// Only the background picture is required. The other pictures are left out when they cannot be
// loaded, so the panel can still be shown and left.
bool GameOver::buildPanel(bool won, int nextLevel) {
    _panel = engine::ImageView::create("over/bg.png");
    if (!_panel) return false;
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    _panel->setScale9Enabled(true);
    // Only the one-pixel middle at (60, 55) is stretched, so the border and the corners keep their
    // shape at the panel's size.
    _panel->setCapInsets({60, 55, 1, 1});
    _panel->setContentSize({kPanelWidth, kPanelHeight});
    _panel->setPosition(kPanelStartX, size.height / 2);
    addChild(_panel, kPanelZOrder);

    if (engine::Sprite* outcome = engine::Sprite::create(won ? "over/win.png" : "over/fail.png")) {
        // A y equal to the panel's height centres the outcome picture on the panel's top edge.
        outcome->setPosition(kPanelCentreX, kPanelHeight);
        _panel->addChild(outcome);
    }
    for (int index = 0; index < _starCount; ++index) {
        engine::Sprite* star = engine::Sprite::create("over/star.png");
        if (!star) continue;
        const StarPlace& place = kStarPlaces[index];
        star->setPosition(place.x, place.y);
        star->setRotation(place.rotation);
        star->setScale(place.scale);
        // Stars are created hidden and shown one by one later. playWinStars finds them by the
        // names given here, so the "star_" prefix has to match in both places.
        star->setVisible(false);
        _panel->addChild(star, 0, "star_" + std::to_string(index));
    }
    // The bunting pulses above the panel, behind it, for as long as a won level's panel is up.
    if (engine::Sprite* bunting = won ? engine::Sprite::create("over/color_string.png") : nullptr) {
        bunting->setPosition(size.width / 2, size.height / 2 + kBuntingAboveCentre);
        bunting->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(kBuntingShrinkSeconds, kBuntingSmallScale),
            engine::ScaleTo::create(kBuntingGrowSeconds, 1.0f))));
        addChild(bunting, kBuntingZOrder, "color_string");
    }
    addButtons(won, nextLevel);
    return true;
}

void GameOver::addButtons(bool won, int nextLevel) {
    _levelMapButton = addButton(_panel, "button/level_select.png", 70);
    if (_levelMapButton) {
        _levelMapButton->addTouchEventListener(
            [](engine::Ref* sender, engine::Button::TouchEventType) {
                // The map opens on the touch-down; the rest of that touch must not open another.
                static_cast<engine::Button*>(sender)->addTouchEventListener(nullptr);
                SoundManager::playClick();
                engine::Director::getInstance()->replaceScene(LevelSelectScene::createScene());
            });
    }
    // After a loss there is no next button, so the retry button takes its place on the right at
    // 470; after a win it stands in the middle at 270.
    _retryButton = addButton(_panel, "button/retry.png", won ? 270 : 470);
    if (_retryButton) _retryButton->addTouchEventListener(onRelease(retry));
    if (!won) return;
    if (engine::Button* next = addButton(_panel, "button/next.png", 470))
        next->addTouchEventListener(onRelease([nextLevel] { playNext(nextLevel); }));
}

// The current level is left as it is, which is what makes this play the same level again.
void GameOver::retry() {
    SoundManager::playClick();
    CallBack::getInstance()->toPlayScene(&CallBack::replaceSliding);
}

void GameOver::playNext(int nextLevel) {
    SoundManager::playClick();
    // The level is set before the play scene is asked for, since toPlayScene is given only the way
    // to switch scenes and no level.
    DataManager::setCurrentLevel(nextLevel);
    CallBack::getInstance()->toPlayScene(
        [](engine::Scene* scene) { engine::Director::getInstance()->replaceScene(scene); });
}

void GameOver::listenToKeys(bool won, int nextLevel) {
    auto* keys = engine::EventListenerKeyboard::create();
    // The lambda keeps copies of the outcome and the next level, because the key may come long
    // after init has returned. The next-level action is tested first, so a key bound to both
    // actions counts as that one.
    keys->onKeyReleased = [this, won, nextLevel](engine::EventKeyboard::KeyCode code,
                                                 engine::Event*) {
        // One key leaves the panel; the scene goes at the end of the frame.
        if (_leaving) return;
        if (DesktopControls::means(code, DesktopAction::NEXT_LEVEL)) {
            _leaving = true;
            // After a loss there is no next level: the key plays the level again.
            if (won) {
                playNext(nextLevel);
            } else {
                retry();
            }
        } else if (DesktopControls::means(code, DesktopAction::RETRY)) {
            _leaving = true;
            retry();
        }
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        keys, this);
}

// Runs once, when the slide-in ends. Captions are put in place at once; the values and the coin
// start at x = 720, beyond the panel's width of 540, and slide in from the right.
void GameOver::showRows(int bestScore, int score) {
    if (engine::ImageView* shadow = engine::ImageView::create("over/shadow.png")) {
        shadow->setScale9Enabled(true);
        shadow->setCapInsets({360, 2, 1, 1});
        shadow->setContentSize({720, 220});
        shadow->setPosition(kPanelCentreX, 160);
        _panel->addChild(shadow);
    }
    const char* const texts[] = {"Best Score : ", "Score : ", "Reward : "};
    const int values[] = {bestScore, score, _reward};
    for (int row = 0; row < 3; ++row) {
        // The rows stand at y = 225, 155 and 85, counted from the panel's bottom.
        const float y = kRowFirstY - kRowStep * static_cast<float>(row);
        addRowLabel(_panel, texts[row], {1.0f, 0.5f}, {kRowTextX, y});
        // The coin is drawn at x = 310, so the reward's value stops at 340 instead of 290 to leave
        // room for it.
        const bool reward = row == 2;
        if (engine::Label* value =
                addRowLabel(_panel, valueText(values[row]), {0, 0.5f}, {kRowStartX, y})) {
            value->runAction(
                engine::MoveTo::create(kRowSlideSeconds, {reward ? kRewardValueX : kRowTextX, y}));
        }
        if (engine::Sprite* coin = reward ? engine::Sprite::create("over/coin.png") : nullptr) {
            coin->setScale(kCoinScale);
            coin->setPosition(kRowStartX, y);
            coin->runAction(engine::MoveTo::create(kCoinSlideSeconds, {kCoinX, y}));
            _panel->addChild(coin);
        }
    }
    // After a loss there is nothing to reveal, so no star step is scheduled.
    if (_starCount > 0)
        scheduleOnce([this](float) { playWinStars(0); }, kFirstStarDelay, "playWinStars");
}

// Each star's animation ends by calling this for the next index, and the index check ends the
// chain. A star without a node also ends it, because the next call comes from the star's own
// action.
void GameOver::playWinStars(int index) {
    if (index >= _starCount) return;
    engine::Node* star = _panel->getChildByName("star_" + std::to_string(index));
    if (!star) return;
    star->setVisible(true);
    // Star sounds go first, second, third, as the stars do.
    SoundManager::playStar(index);
    // The resting place is taken before the jump moves the star, so that the burst appears where
    // the star lands.
    const engine::Vec2 position = star->getPosition();
    // After the wait of 0.15 s, growing and shrinking take 0.1 + 0.3 s, as long as the jump and
    // the fade. The shake, the burst and the next star therefore come 0.55 s after this call, just
    // as the star lands.
    star->runAction(engine::Sequence::create(
        engine::DelayTime::create(kStarDelay),
        engine::Spawn::create(
            engine::Sequence::create(
                engine::ScaleBy::create(kStarGrowSeconds, kStarGrowth),
                engine::ScaleBy::create(kStarShrinkSeconds, 1 / kStarGrowth),
                engine::CallFunc::create([this, position] { playShake(position); }),
                engine::CallFunc::create([this, index] { playWinStars(index + 1); })),
            engine::JumpBy::create(kStarJumpSeconds, {0, 0}, kStarJumpHeight, 1),
            engine::FadeIn::create(kStarJumpSeconds))));
}

void GameOver::playShake(engine::Vec2 position) {
    // A shake lasts 0.2 s and stars follow each other 0.55 s apart, so one shake is over before
    // the next begins.
    _panel->runAction(Shake::create(kShakeSeconds, kShakeStrength));
    if (engine::ParticleSystem* burst = engine::ParticleSystem::create("particle/winStar.plist")) {
        // The burst removes itself when its particles are done; otherwise a spent one would stay
        // on the panel for each star.
        burst->setAutoRemoveOnFinish(true);
        burst->setPosition(position);
        _panel->addChild(burst, kParticleZOrder);
    }
}
