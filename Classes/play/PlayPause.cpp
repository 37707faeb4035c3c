// The play layer's pause panel, back key, danger warning and end of the level.
#include <algorithm>
#include <functional>

#include "data/DataManager.h"
#include "engine/action/Blink.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/platform/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "menus/GameOver.h"
#include "menus/LevelSelectScene.h"
#include "play/PlayScene.h"
#include "shell/CallBack.h"
#include "shell/DesktopControls.h"
#include "sound/SoundManager.h"
#include "sound/SoundSwitches.h"

namespace {

constexpr float kButtonDropSeconds = 0.2f;
constexpr float kResultDelay = 1.5f;
// A finger held this long on the pause panel asks for the hints again.
constexpr float kLongPressSeconds = 0.8f;
// Marks the running long-press action so that lifting the finger can find and stop it.
constexpr int kLongPressTag = 0x48;
constexpr float kReviewLineScale = 0.55f;

// Leaving the level: the music was paused with the panel, or goes on under the map.
void replaceWith(engine::Scene* scene) {
    engine::Director::getInstance()->replaceScene(scene);
    SoundManager::resumeBackgroundMusic();
}

// A button of one picture that acts when a touch on it ends.
engine::Button* panelButton(const char* picture, const std::function<void(engine::Button*)>& act) {
    engine::Button* button = engine::Button::create(picture);
    if (!button) return nullptr;
    // The pressed button itself is handed on, so an action such as a sound switch can work on it.
    button->addTouchEventListener([act](engine::Ref* sender, engine::Button::TouchEventType type) {
        if (type == engine::Button::TouchEventType::ENDED)
            act(static_cast<engine::Button*>(sender));
    });
    return button;
}

}  // namespace

// Does nothing when already paused or when the layer has no parent, since the panel is added
// beside the layer, not inside it. Every pause raises pauseDepth by one and doResumeGame lowers it
// again.
void PlayScene::doPauseGame() {
    if (pauseDepth > 0 || !getParent()) return;
    CallBack::getInstance()->clickPause();
    ++pauseDepth;
    SoundManager::playClick();
    SoundManager::pauseBackGroundMusic();

    pauseLayer = engine::LayerColor::create({100, 100, 100, 160});
    getParent()->addChild(pauseLayer);
    listenForLongPress();

    // Stops the layer's update; doResumeGame schedules it again.
    unschedule(kUpdateKey);
    // A click or a held key does not outlast the pause.
    keptClick.drop();
    // Key presses are ignored while paused, so the set stays empty until play resumes: a turn key
    // held throughout must be pressed again.
    heldKeys.clear();
    addPauseButtons();
    addReviewLine();
    // Has to follow addPauseButtons, which works out the ceiling passed here.
    if (hints) hints->setPaused(true, lowestPauseButtonBottom);
}

// Every touch that reaches the panel is claimed, so the field beneath gets none. Each one starts a
// timer of 0.8 seconds: lifting at 0.5 stops it, while lifting at 1 comes after the review has
// begun.
void PlayScene::listenForLongPress() {
    // The lambdas hold the panel itself, because the pauseLayer member is set to null on resume.
    engine::LayerColor* panel = pauseLayer;
    auto* blocker = engine::EventListenerTouchOneByOne::create();
    blocker->setSwallowTouches(true);
    blocker->onTouchBegan = [this, panel](engine::Touch*, engine::Event*) {
        auto* press =
            engine::Sequence::create(engine::DelayTime::create(kLongPressSeconds),
                                     engine::CallFunc::create([this] { hints->review(); }));
        press->setTag(kLongPressTag);
        if (hints) panel->runAction(press);
        return true;
    };
    auto lifted = [panel](engine::Touch*, engine::Event*) {
        panel->stopActionByTag(kLongPressTag);
    };
    blocker->onTouchEnded = lifted;
    blocker->onTouchCancelled = lifted;
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        blocker, pauseLayer);
}

void PlayScene::addReviewLine() {
    if (engine::Label* line =
            engine::Label::createWithBMFont("ui_font.fnt", HintCatalogue::reviewLine())) {
        line->setScale(kReviewLineScale);
        // Centred in the width left of the button column: 140 is twice the buttons' inset of 70,
        // so a width of 720 gives x = 290.
        line->setPosition((visibleSize.width - 140) / 2, visibleSize.height / 2);
        pauseLayer->addChild(line);
    }
}

void PlayScene::addPauseButtons() {
    // Where the pause button of the top bar is: the buttons drop out from under it.
    const engine::Vec2 start{visibleSize.width - 70, visibleSize.height - 49};
    struct Entry {
        const char* picture;
        float drop;
        std::function<void(engine::Button*)> act;
    };
    // Built anew at each pause, so the sound and music pictures are asked for again every time.
    // Drops are distances below the first button.
    const Entry entries[] = {
        {"button/pause.png", 0, [this](engine::Button*) { doResumeGame(); }},
        {"button/level_select.png", 200,
         [](engine::Button*) { replaceWith(LevelSelectScene::createScene()); }},
        {"button/retry.png", 400, [](engine::Button*) { replaceWith(PlayScene::createScene()); }},
        {SoundSwitches::soundPicture(), 600, SoundSwitches::toggleSound},
        {SoundSwitches::musicPicture(), 800, SoundSwitches::toggleMusic},
    };
    lowestPauseButtonBottom = start.y;
    for (const Entry& entry : entries) {
        engine::Button* button = panelButton(entry.picture, entry.act);
        if (!button) continue;
        // Uses the place where the button will come to rest, as it still stands at the start. With
        // a visible height of 1280 and a last button 80 high, the bottom is 1231 - 800 - 40 = 391.
        // A button that could not be made does not count.
        lowestPauseButtonBottom = std::min(
            lowestPauseButtonBottom, start.y - entry.drop - button->getContentSize().height / 2);
        button->setPosition(start);
        pauseLayer->addChild(button);
        if (entry.drop == 0) {
            // The resume button takes the pause button's place and size.
            button->setScale(0.75f);
        } else {
            button->runAction(
                engine::MoveTo::create(kButtonDropSeconds, {start.x, start.y - entry.drop}));
        }
    }
}

void PlayScene::doResumeGame() {
    // Without a pause panel there is nothing to undo; this keeps pauseDepth from falling without a
    // matching doPauseGame.
    if (!pauseLayer) return;
    pauseLayer->removeFromParent();
    pauseLayer = nullptr;
    // A level that has ended stays ended: its update would end it a second time.
    if (!allTasksDone) scheduleUpdate();
    // Brings back a hint hidden by the pause and puts the panel beside the cannon again.
    if (hints) hints->setPaused(false);
    --pauseDepth;
    SoundManager::resumeBackgroundMusic();
}

// Acts on release, while turning and firing act on press. One key can both pause and resume,
// depending on whether the panel is there; once all tasks are done, only the back keys work and
// they lead to the map.
void PlayScene::onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event*) {
    // Comes before every return, so no released key stays in the set and keeps the cannon turning.
    heldKeys.erase(code);
    if (DesktopControls::means(code, DesktopAction::HINTS)) {
        if (hints) hints->review();
        return;
    }
    const bool back = code == engine::EventKeyboard::KeyCode::KEY_BACK ||
                      DesktopControls::means(code, DesktopAction::BACK);
    const bool pause = DesktopControls::means(code, DesktopAction::PAUSE) && !allTasksDone;
    if (!back && !pause) return;
    if (allTasksDone) {
        SoundManager::playClick();
        replaceWith(LevelSelectScene::createScene());
    } else if (pauseLayer) {
        doResumeGame();
    } else {
        doPauseGame();
    }
}

// A path that already has its mark is left alone, so repeated calls add no second sprite.
void PlayScene::addDangerous(int pathIndex) {
    if (pathIndex < 0 || pathIndex >= kMaxPaths || dangerMarks[pathIndex]) return;
    const DataManager::Path& path = DataManager::getCurrentPathByIndex(pathIndex);
    engine::Sprite* mark = engine::Sprite::create("effect/dangerous_1.png");
    // The empty check must come before path.back() below, where the mark is placed at the path's
    // last point.
    if (!mark || path.empty() || !ballLayer) return;
    mark->setPosition(path.back());
    ballLayer->addChild(mark);
    mark->runAction(engine::RepeatForever::create(engine::Blink::create(2.0f, 2)));
    // Recorded only once the mark is on the layer: after an early return the slot is still null
    // and a later call can try again.
    dangerMarks[pathIndex] = mark;
    // A second path in danger does not start the music over.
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
    // The normal music waits for the last mark: with paths 0 and 1 marked, removing 0 returns here
    // and removing 1 goes on.
    for (engine::Sprite* other : dangerMarks)
        if (other) return;
    SoundManager::playBackGroundMusicNormal();
    dangerMusicOn = false;
}

bool PlayScene::isDangerMarked(int pathIndex) const {
    return pathIndex >= 0 && pathIndex < kMaxPaths && dangerMarks[pathIndex] != nullptr;
}

// Ends the hints and the update at once, then shows the result panel after 1.5 seconds. The delay
// runs as an action of this layer, so it does not depend on the update that was stopped.
void PlayScene::showGameOver() {
    CallBack::getInstance()->showGameOver();
    if (hints) hints->finish();
    unschedule(kUpdateKey);
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kResultDelay), engine::CallFunc::create([this] {
            stopAllActions();
            if (GameOver* panel = GameOver::create(); panel && getParent())
                getParent()->addChild(panel);
            // From here on doPauseGame returns at its first check and pointer and key presses are
            // ignored.
            ++pauseDepth;
        })));
}
