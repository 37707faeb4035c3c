/*
 * Builds the loading, title and play scenes for callers that decide how to show them, times the
 * loading screen and passes the advertisement moments on to Tool. The loading screen can end by
 * its own timer in showLoadFace or through skipLoading, and both go through
 * Tool::skipLoadingScence before the title is built. The timer route fades the title in, while the
 * skip route polls on the director's scheduler and then slides it in.
 */
#include "shell/CallBack.h"

#include "data/DataManager.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Sequence.h"
#include "engine/base/Scheduler.h"
#include "engine/platform/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"
#include "menus/ImageManager.h"
#include "menus/StartScene.h"
#include "play/PlayScene.h"
#include "shell/Loading.h"
#include "shell/Tool.h"

CallBack* CallBack::_callBack = nullptr;
float CallBack::_adHight = 0;

namespace {

constexpr const char* kLoadingCheckKey = "loadingadcheck";
constexpr float kLoadDataDelay = 0.2f;
constexpr float kTitleFadeSeconds = 0.3f;
constexpr float kSlideSeconds = 0.2f;
constexpr int kLoadingIndicatorZOrder = 999;

// A screen that cannot be built (a broken install) leaves the running one in place.
void showScene(engine::Scene* scene, const CallBack::SceneCallback& callback) {
    if (scene) callback(scene);
}

}  // namespace

CallBack::CallBack() {
    Tool::onSkipLoading = &CallBack::skipLoading;
}

CallBack* CallBack::getInstance() {
    if (!_callBack) _callBack = new CallBack();
    return _callBack;
}

// The callback is tested before createScene runs, so an empty one costs no scene and is never
// invoked, which std::function would answer with an exception.
void CallBack::toLoading(const SceneCallback& callback) {
    if (callback) showScene(Loading::createScene(), callback);
}

void CallBack::toStartScene(const SceneCallback& callback) {
    if (callback) showScene(StartScene::createScene(), callback);
}

void CallBack::toPlayScene(const SceneCallback& callback) {
    if (callback) showScene(PlayScene::createScene(), callback);
}

void CallBack::showLoadFace(engine::Node* node) {
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    // A picture that cannot be created only leaves the indicator out; both timers below still
    // start. In a visible area of 480 by 800 it sits at 240, 176.
    if (engine::Sprite* indicator = engine::Sprite::create(kLoadingIndicator)) {
        indicator->setPosition(size.width * 0.5f, size.height * 0.22f);
        node->addChild(indicator, kLoadingIndicatorZOrder);
    }
    node->scheduleOnce(
        [](float) {
            DataManager::loadConfig();
            ImageManager::preLoad();
        },
        kLoadDataDelay, "loadData");
    auto toTitle = [] {
        Tool::skipLoadingScence([] {
            CallBack::getInstance()->toStartScene([](engine::Scene* scene) {
                engine::Director::getInstance()->replaceScene(
                    engine::TransitionFade::create(kTitleFadeSeconds, scene));
            });
        });
    };
    // Dividing by 1000.0f turns milliseconds into seconds and keeps the fraction: 2500 becomes
    // 2.5, not 2.
    node->runAction(
        engine::Sequence::create(engine::DelayTime::create(Tool::loadingMsTime / 1000.0f),
                                 engine::CallFunc::create(toTitle)));
}

void CallBack::showExitFace(engine::Node*) {
    Tool::rateGame();
}

void CallBack::clickStart() {
    Tool::showAd();
}

void CallBack::clickPause() {
    Tool::showAd();
}

void CallBack::showGameOver() {
    Tool::showAd();
}

void CallBack::levelClickBack() {
    Tool::showAd();
}

void CallBack::clickLevel() {
    Tool::showAd();
}

void CallBack::skipLoading() {
    Tool::skipLoadingScence(&CallBack::startLoadingCheck);
}

void CallBack::startLoadingCheck() {
    engine::Director* director = engine::Director::getInstance();
    // Dropping an earlier check under the same key first leaves one at most, however often this
    // runs.
    director->getScheduler()->unschedule(kLoadingCheckKey, director);
    // The host may skip before the launch has run the first scene: wait for one.
    auto check = [](float) {
        engine::Director* director = engine::Director::getInstance();
        if (!director->getRunningScene()) return;
        // Unscheduled before the title is built, so the slide starts once; if the scene cannot be
        // built, the check does not try again.
        director->getScheduler()->unschedule(kLoadingCheckKey, director);
        CallBack::getInstance()->toStartScene(&CallBack::replaceSliding);
    };
    director->getScheduler()->schedule(check, director, 0, engine::kRepeatForever, 0, false,
                                       kLoadingCheckKey);
}

void CallBack::replaceSliding(engine::Scene* scene) {
    if (!scene) return;
    engine::Director::getInstance()->replaceScene(
        engine::TransitionSlideInL::create(kSlideSeconds, scene));
}
