/*
 * Passes the game's calls to one replaceable host object and brings the host's requests back to
 * the main thread. An outward call takes false or an empty optional as a missing method, which is
 * logged and ends the director. An inward request is queued on the scheduler, passes the gate, and
 * then runs the loading screen's callback or puts up the exit panel, whose timed action calls
 * exitGame. Both directions share loadingOver: skipping the loading and showing the panel set it,
 * and exitGame clears it.
 */
#include "shell/Tool.h"

#include <optional>
#include <vector>

#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/FadeIn.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/RotateBy.h"
#include "engine/action/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"
#include "shell/DesktopHost.h"
#include "shell/HostActivity.h"

int Tool::loadingMsTime = kDefaultLoadingMs;
bool Tool::loadingOver = false;
std::function<void()> Tool::onSkipLoading;
std::function<bool(Tool::HostRequest)> Tool::hostRequestGate;

namespace {

// Above everything a screen puts on its scene.
constexpr float kExitPanelZOrder = 10000;
constexpr float kExitPanelFadeSeconds = 0.3f;
constexpr float kExitPanelWaitSeconds = 0.8f;
constexpr float kExitPanelFontSize = 64;
constexpr const char* kExitPanelName = "exitPanel";

// The static inside the function is built on first use, so a host can be set or asked for even
// during another file's static initialisation.
std::unique_ptr<HostActivity>& currentHost() {
    static std::unique_ptr<HostActivity> host;
    return host;
}

engine::Sprite* createPicture(const std::string& name, engine::TextureResType source) {
    if (source == engine::TextureResType::PLIST)
        return engine::Sprite::createWithSpriteFrameName(name);
    return engine::Sprite::create(name);
}

// During a transition the running scene is the transition itself, which is dropped when it
// ends: the panel, and the exit it waits for, belong on the scene it leads to.
engine::Scene* exitPanelParent() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(running))
        return transition->getInScene();
    return running;
}

}  // namespace

void Tool::setHost(std::unique_ptr<HostActivity> host) {
    // The previous host is destroyed here, so a reference taken from host() must not be kept
    // across this call.
    currentHost() = std::move(host);
}

HostActivity& Tool::host() {
    if (!currentHost()) currentHost() = std::make_unique<DesktopHost>();
    return *currentHost();
}

// Control returns to the caller after end(), so skipLoadingScence still runs its completion and
// getGiftCount still returns its -1.
void Tool::hostMethodMissing(const char* logLine) {
    ENGINE_LOG_DEBUG("Tool", "%s", logLine);
    engine::Director::getInstance()->end();
}

void Tool::init() {
    // The test is whether an answer exists, not its value: an answer of 0 is stored as 0 ms.
    if (std::optional<int> time = host().getLoadingTime()) {
        loadingMsTime = *time;
    } else {
        hostMethodMissing("the getLoadingTime method is not exits!\n");
    }
}

void Tool::skipLoadingScence(const std::function<void()>& completion) {
    if (loadingOver) return;
    // Set before the host and the completion are called, so that a call made from within either
    // returns at the test above.
    loadingOver = true;
    if (!host().showLoadingAdvertise())
        hostMethodMissing("The showLoadingAdvertise method is not exits!\n");
    if (completion) completion();
}

void Tool::showAd() {
    if (!host().showAdvertise()) hostMethodMissing("The showAdvertise method is not exits!\n");
}

void Tool::showBanner() {
    if (!host().showBanner()) hostMethodMissing("The showBanner method is not exits!\n");
}

void Tool::rateGame() {
    if (!host().rateGame()) hostMethodMissing("The rateGame method is not exits!\n");
}

int Tool::getGiftCount() {
    // A host may itself answer -1, as WebHost does; only the missing method also ends the
    // director.
    if (std::optional<int> count = host().getGiftCount()) return *count;
    hostMethodMissing("the getGiftCount method is not exits!\n");
    return -1;
}

void Tool::exitGame() {
    loadingOver = false;
    if (!host().exitApp()) hostMethodMissing("The exit method is not exits!\n");
}

void Tool::showExitLayer(const std::string& icon, const std::string& spinner,
                         const std::string& text, const engine::Color4B& color, bool fadeIn,
                         engine::TextureResType source) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = exitPanelParent();
    if (!scene) return;
    // The loading screen would otherwise give way to the title and take the panel, and the
    // exit it waits for, with it: an exit under way ends the loading too.
    loadingOver = true;
    // Nothing here adds the listeners again, so the way on from this point is the timed exit
    // below.
    director->getEventDispatcher()->removeAllEventListeners();
    const engine::Size size = director->getVisibleSize();

    engine::LayerColor* layer = engine::LayerColor::create(color, size.width, size.height);
    layer->setGlobalZOrder(kExitPanelZOrder);
    layer->setName(kExitPanelName);
    scene->addChild(layer);
    std::vector<engine::FiniteTimeAction*> steps;
    if (fadeIn) {
        layer->setOpacity(0);
        steps.push_back(engine::FadeIn::create(kExitPanelFadeSeconds));
    }
    steps.push_back(engine::DelayTime::create(kExitPanelWaitSeconds));
    steps.push_back(engine::CallFunc::create(&Tool::exitGame));
    // The steps run on the layer, so removing it before they finish would cancel the exit as well.
    layer->runAction(engine::Sequence::create(steps));

    // The pictures and the text sit on the scene, not on the layer, so they are not dimmed.
    float spinnerHeight = 0;
    // An empty name and a picture that cannot be made both give null; the height then stays 0 and
    // the text moves up to the centre.
    if (engine::Sprite* sprite = spinner.empty() ? nullptr : createPicture(spinner, source)) {
        sprite->setPosition(size.width / 2, size.height / 2);
        // The pictures and the text are siblings of the layer, so each needs the panel's global
        // z-order for itself.
        sprite->setGlobalZOrder(kExitPanelZOrder);
        sprite->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 360)));
        scene->addChild(sprite);
        spinnerHeight = sprite->getContentSize().height;
    }
    if (engine::Sprite* sprite = icon.empty() ? nullptr : createPicture(icon, source)) {
        sprite->setPosition(size.width * 0.5f, size.height * 0.75f);
        sprite->setGlobalZOrder(kExitPanelZOrder);
        scene->addChild(sprite);
    }
    if (engine::Label* label =
            text.empty() ? nullptr
                         : engine::Label::createWithSystemFont(text, "", kExitPanelFontSize)) {
        // With a visible height of 1000 and a spinner 100 high, the text is centred at 500 - 100 =
        // 400.
        label->setPosition(size.width * 0.5f, size.height * 0.5f - spinnerHeight);
        label->setGlobalZOrder(kExitPanelZOrder);
        scene->addChild(label);
    }
}

void Tool::answerHostRequest(HostRequest request) {
    switch (request) {
        case HostRequest::SKIP_LOADING:
            if (onSkipLoading) onSkipLoading();
            break;
        case HostRequest::EXIT:
            showGameExiting();
            break;
    }
}

namespace {
void queueHostRequest(Tool::HostRequest request) {
    // The request is captured by value because the lambda runs after this function has returned.
    // The gate is read when the lambda runs, so one set in the meantime still applies.
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([request] {
        if (!Tool::hostRequestGate || Tool::hostRequestGate(request))
            Tool::answerHostRequest(request);
    });
}
}  // namespace

// Leaves onSkipLoading untouched, since this may run on another thread while the callback belongs
// to the main one.
void Tool::requestSkipLoading() {
    queueHostRequest(HostRequest::SKIP_LOADING);
}

void Tool::requestExit() {
    queueHostRequest(HostRequest::EXIT);
}

void Tool::showGameExiting() {
    // The host, the window and a signal may each ask, more than once: one panel, one exit.
    engine::Scene* scene = exitPanelParent();
    // Finds the panel by the name showExitLayer gave its layer. A null scene falls through, and
    // showExitLayer returns on it.
    if (scene && scene->getChildByName(kExitPanelName)) return;
    showExitLayer("icon.png", "circle.png", "Game is exiting...", {0, 0, 0, 192}, false,
                  engine::TextureResType::LOCAL);
}
