/*
 * Builds the title screen and routes its input. createScene loads settings and pictures, then init
 * creates the nodes, names those that are looked up later, and hooks up the gift counter, the save
 * notice and the keys. A touch on the start button and the start key both end in startGame, which
 * swaps in the level map, and onExit saves the progress when this layer leaves.
 */
#include "menus/StartScene.h"

#include <cstdio>
#include <functional>

#include "data/DataManager.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/platform/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "menus/ImageManager.h"
#include "menus/LevelSelectScene.h"
#include "menus/SaveNotice.h"
#include "shell/CallBack.h"
#include "shell/DesktopControls.h"
#include "shell/Tool.h"
#include "sound/SoundManager.h"
#include "sound/SoundSwitches.h"

namespace {

constexpr float kTitleAboveCentre = 350;
constexpr float kStartScale = 0.3f;
constexpr float kPulseSeconds = 1.1f;
constexpr float kBubbleScale = 1.2f;
constexpr float kGiftFontSize = 28;
constexpr float kGiftRefreshSeconds = 1.0f;

using Handler = std::function<void(engine::Button*)>;

// The title screen's buttons act when a touch on them ends.
engine::Button* makeButton(const char* picture, const Handler& onRelease) {
    engine::Button* button = engine::Button::create(picture);
    if (button && onRelease) {
        // The handler is copied into the listener because the reference parameter may be bound to
        // a temporary, which is gone by the time a touch arrives.
        button->addTouchEventListener(
            [onRelease](engine::Ref* sender, engine::Button::TouchEventType type) {
                if (type == engine::Button::TouchEventType::ENDED)
                    onRelease(static_cast<engine::Button*>(sender));
            });
    }
    return button;
}

}  // namespace

engine::Scene* StartScene::createScene() {
    // A loading time under 0.2 s, or an early skip by the host, leaves the loading screen
    // before it has done this; both do nothing the second time.
    DataManager::loadConfig();
    ImageManager::preLoad();
    // Comes after the loading above because init straight away builds sprites and asks
    // SoundSwitches for its pictures. The scene is made only once the layer exists, so a failed
    // layer gives null and not an empty scene.
    StartScene* layer = create();
    if (!layer) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    layer->setName("layer");
    scene->addChild(layer);
    return scene;
}

StartScene* StartScene::create() {
    return engine::createAutoreleased<StartScene>();
}

void StartScene::onExit() {
    DataManager::saveData();
    Layer::onExit();
}

// Positions a child and adds it to the layer, which must not be given null. The name is the key
// for getChildByName, so "gift_btn" has to match the string in initGiftAd; null leaves the child
// unnamed.
void StartScene::place(engine::Node* child, float x, float y, const char* name) {
    child->setPosition(x, y);
    if (name) child->setName(name);
    addChild(child);
}

bool StartScene::init() {
    if (!Layer::init()) return false;
    SoundManager::playBackGroundMusicNormal();
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    const float w = size.width, h = size.height;

    // Pictures missing from a broken install leave gaps; only the buttons are needed.
    engine::Sprite* background = engine::Sprite::createOrEmpty("bg/start_bg.jpg");
    engine::Sprite* title = engine::Sprite::createOrEmpty("start/title.png");
    // This handler captures nothing, so startGame has to remain callable without an instance.
    _startButton = makeButton("button/start.png", [](engine::Button*) { startGame(); });
    // The gift button only shows the host's count; what the gifts are is the host's matter.
    engine::Button* gift = makeButton("start/gift.png", nullptr);
    engine::Sprite* bubble = engine::Sprite::createOrEmpty("start/giftDlg.png");
    engine::Button* sound = makeButton(SoundSwitches::soundPicture(), SoundSwitches::toggleSound);
    engine::Button* music = makeButton(SoundSwitches::musicPicture(), SoundSwitches::toggleMusic);
    // Checked before the first call to place, so a failure returns with none of these nodes added
    // to the layer.
    if (!_startButton || !gift || !sound || !music) return false;

    place(background, w / 2, h / 2, nullptr);
    place(title, w / 2, h / 2 + kTitleAboveCentre, nullptr);
    place(_startButton, w / 2, h / 2, "start_btn");
    _startButton->setScale(kStartScale);
    // ScaleTo aims at absolute scales: the first step grows the button from 0.3 to 1.0, and from
    // then on it swings between 0.8 and 1.0, taking 2.2 s a round.
    _startButton->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(kPulseSeconds, 1.0f),
                                 engine::ScaleTo::create(kPulseSeconds, 0.8f))));
    const engine::Size giftSize = gift->getContentSize();
    place(gift, giftSize.width, h - giftSize.height, "gift_btn");
    // Measured in the gift button's own space: on a 100 x 100 button the bubble sits at (82, 108),
    // to the right and just over the top edge. As a child of the button it is hidden along with
    // it.
    bubble->setPosition(giftSize.width * 0.82f, giftSize.height * 1.08f);
    bubble->setName("giftDlg");
    bubble->setScale(kBubbleScale);
    gift->addChild(bubble);
    // The switches sit just above the banner.
    place(sound, w * 0.3f, sound->getContentSize().height / 2 + CallBack::_adHight, "soundButton");
    // Half the height is added so that the lower edge, not the centre, rests at _adHight: a button
    // 80 high over an _adHight of 100 is centred at 140.
    place(music, w * 0.7f, music->getContentSize().height / 2 + CallBack::_adHight, "musicButton");

    Tool::showBanner();
    initGiftAd();
    SaveNotice::addTo(this);

    engine::EventListenerKeyboard* keys = engine::EventListenerKeyboard::create();
    // Only the release is hooked up, so holding a key down does not repeat its action.
    keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event* event) {
        onKeyReleased(code, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        keys, this);
    return true;
}

// Finds the gift button and its bubble by name, so init must have placed both before calling this.
// Without a bubble or a label it returns early and the count is neither shown nor refreshed. Each
// call adds another label, so it is meant to run once per layer.
void StartScene::initGiftAd() {
    auto* gift = getChildByName("gift_btn");
    engine::Node* bubble = gift ? gift->getChildByName("giftDlg") : nullptr;
    if (!bubble) return;
    engine::Label* label = engine::Label::createWithSystemFont(
        _giftCountText, "", kGiftFontSize, engine::Size::ZERO, engine::TextHAlignment::LEFT,
        engine::TextVAlignment::TOP);
    if (!label) return;
    const engine::Size bubbleSize = bubble->getContentSize();
    label->setPosition(bubbleSize.width * 0.5f, bubbleSize.height * 0.6f);
    bubble->addChild(label);

    // The nodes belong to this layer, and the schedule stops with it.
    auto refresh = [this, gift, label](float) {
        const int count = Tool::getGiftCount();
        // Room enough for any 32-bit count: the longest, -2147483648, takes 11 characters and the
        // terminator.
        char text[16];
        std::snprintf(text, sizeof text, "%d", count);
        _giftCountText = text;
        // A negative count hides the button with its bubble and number; zero still shows as "0".
        gift->setVisible(count >= 0);
        label->setString(_giftCountText);
    };
    // Run once by hand, since otherwise the text and visibility would wait a second for the first
    // scheduled call.
    refresh(0);
    schedule(refresh, kGiftRefreshSeconds, "adSchedule");
}

void StartScene::startGame() {
    CallBack::getInstance()->clickStart();
    SoundManager::playClick();
    engine::Director::getInstance()->replaceScene(LevelSelectScene::createScene());
}

// START is tested first because KEY_ENTER also appears in the second condition. With the two
// swapped, Enter would ask to leave even where DesktopControls takes it as start.
void StartScene::onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event*) {
    using Key = engine::EventKeyboard::KeyCode;
    // On the desktop Enter starts, as Space does; the phone's keys ask to leave.
    if (DesktopControls::means(code, DesktopAction::START)) {
        startGame();
    } else if (code == Key::KEY_BACK || code == Key::KEY_BACKSPACE || code == Key::KEY_ENTER ||
               DesktopControls::means(code, DesktopAction::BACK)) {
        CallBack::getInstance()->showExitFace(nullptr);
    }
}
