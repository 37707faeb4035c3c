#include "shell/QuitPrompt.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "shell/Tool.h"
#include "sound/SoundManager.h"

namespace {

// Over every screen's own layers; the exit panel (global z-order 10000) still goes above.
constexpr int kPromptZOrder = 5000;
// The dimming under the panel, as light as the pause panel's.
constexpr engine::Color4B kDim{0, 0, 0, 160};
// The buttons' centres on the panel (520 x 330): side by side in its lower half.
constexpr float kButtonY = 95;
constexpr float kQuitX = 140;
constexpr float kCancelX = 380;

}  // namespace

QuitPrompt* QuitPrompt::show() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    if (auto* shown = dynamic_cast<QuitPrompt*>(scene->getChildByName(kName))) return shown;
    QuitPrompt* prompt = create();
    if (!prompt) return nullptr;
    prompt->setName(kName);
    scene->addChild(prompt, kPromptZOrder);
    return prompt;
}

QuitPrompt* QuitPrompt::create() {
    return engine::createAutoreleased<QuitPrompt>();
}

bool QuitPrompt::init() {
    if (!LayerColor::init(kDim)) return false;
    engine::Sprite* panel = engine::Sprite::create("quit/panel.png");
    engine::Button* quitButton = engine::Button::create("quit/quit.png");
    engine::Button* cancelButton = engine::Button::create("quit/cancel.png");
    if (!panel || !quitButton || !cancelButton) return false;
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    panel->setPosition(size.width / 2, size.height / 2);
    addChild(panel);
    quitButton->setPosition(kQuitX, kButtonY);
    quitButton->setName("quit");
    cancelButton->setPosition(kCancelX, kButtonY);
    cancelButton->setName("cancel");
    // Buttons act when a touch on them ends, as everywhere in the game.
    auto onRelease = [this](void (QuitPrompt::*action)()) {
        return [this, action](engine::Ref*, engine::Button::TouchEventType type) {
            if (type == engine::Button::TouchEventType::ENDED) (this->*action)();
        };
    };
    quitButton->addTouchEventListener(onRelease(&QuitPrompt::quit));
    cancelButton->addTouchEventListener(onRelease(&QuitPrompt::cancel));
    panel->addChild(quitButton);
    panel->addChild(cancelButton);

    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    dispatcher->addEventListenerWithSceneGraphPriority(touches, this);
    // The prompt is in front of the screen, so it hears each key first and keeps it.
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [](engine::EventKeyboard::KeyCode, engine::Event* event) {
        event->stopPropagation();
    };
    keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event* event) {
        event->stopPropagation();
        onKeyReleased(code);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

void QuitPrompt::onKeyReleased(engine::EventKeyboard::KeyCode code) {
    using Key = engine::EventKeyboard::KeyCode;
    if (code == Key::KEY_ENTER) {
        quit();
    } else if (code == Key::KEY_BACK || code == Key::KEY_BACKSPACE) {
        cancel();
    }
}

void QuitPrompt::quit() {
    SoundManager::playClick();
    removeFromParent();
    Tool::requestExit();
}

void QuitPrompt::cancel() {
    SoundManager::playClick();
    removeFromParent();
}
