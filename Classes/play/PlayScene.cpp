// Building the play screen and the task loop. Touches live in PlayTouch.cpp, score, coins and
// bombs in PlayScore.cpp, pause, danger and the end of the level in PlayPause.cpp.
#include "play/PlayScene.h"

#include <algorithm>
#include <memory>
#include <new>
#include <string>

#include "chain/Ball.h"
#include "chain/BallSeq.h"
#include "chain/BallSeqControl.h"
#include "chain/BallShading.h"
#include "data/DataManager.h"
#include "data/StringUtil.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Sequence.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerCustom.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerMouse.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/platform/Director.h"
#include "engine/platform/SdlInputMap.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/BitmapFont.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/StaticLayers.h"
#include "engine/scene/StaticTopLayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "menus/LevelSelectScene.h"
#include "menus/MyCoins.h"
#include "menus/Number.h"
#include "menus/StartScene.h"
#include "shell/CallBack.h"
#include "shooter/Cannon.h"
#include "sound/SoundManager.h"

// Set by initState. The destructor clears it only while it still points to the layer being
// destroyed, and create puts the old value back when a new layer fails, so a layer still on the
// screen stays reachable.
PlayScene* playScene = nullptr;
// Taken once in initState. The build methods place nodes by it, so initState has to run before any
// of them.
engine::Size visibleSize;

namespace {

constexpr const char* kTag = "PlayScene";
constexpr float kTopBarHeight = 98;
constexpr int kBarZOrder = 12;
// Counts only among the children of ballLayer, while kBarZOrder orders the children of the play
// layer itself, so the two values never compete.
constexpr int kPathZOrder = 10;
constexpr float kCannonEntranceDelay = 0.5f;
// Touches wait for the cannon's entrance to be under way.
constexpr float kTouchDelay = 0.6f;

// Pictures a level first shows in the middle of play (a ball's kind, a power-up, a cleared
// run, the danger mark, the coin counter's floating amounts). Reading and decoding one costs
// several frames' worth of logic, so they are read while the screen is built, not in the frame that
// first needs them.
void warmMidPlayPictures() {
    engine::TextureCache& textures = engine::TextureCache::getInstance();
    for (const char* file : {"ball/shadow.png", "effect/prop_buttom.png", "effect/lighting.png",
                             "effect/bomb.png", "effect/freez.png", "effect/colorful.png",
                             "effect/dangerous_1.png", "fonts/combo/combo.png"})
        textures.addImage(file);
    // The bound is inclusive, so the three pictures of BALL_COLORFUL are read as well.
    for (int kind = BALL_COLOR_0; kind <= BALL_COLORFUL; ++kind) {
        textures.addImage(StringUtil::numbered("ball/%d.png", kind));
        textures.addImage(StringUtil::numbered("ball/ring_%d.png", kind));
        textures.addImage(StringUtil::numbered("prop/%d.png", kind));
    }
    // The score, price and other texts may use several page pictures, so each page is warmed.
    // Without the font there is nothing to warm and the level still starts.
    if (std::shared_ptr<const engine::BitmapFont> font = engine::BitmapFont::load("ui_font.fnt"))
        for (const std::string& page : font->getPages())
            textures.addImage(page);
}

engine::EventDispatcher& dispatcher() {
    return *engine::Director::getInstance()->getEventDispatcher();
}

// Where the player goes when a level cannot be played.
engine::Scene* sceneInsteadOfPlay() {
    if (engine::Scene* map = LevelSelectScene::createScene()) return map;
    return StartScene::createScene();
}

}  // namespace

// create runs the whole of init, so the screen is built and the first task has started before the
// layer has a scene to stand in.
engine::Scene* PlayScene::createScene() {
    PlayScene* layer = create();
    if (!layer) return sceneInsteadOfPlay();
    engine::Scene* scene = engine::Scene::create();
    // The layer is autoreleased and has no parent yet, so nothing needs to be deleted here.
    if (!scene) return nullptr;
    scene->setTag(kSceneTag);
    layer->setTag(kSceneTag);
    scene->addChild(layer);
    return scene;
}

PlayScene* PlayScene::create() {
    // A layer that cannot be built must not take the place of one still on the screen.
    PlayScene* const previous = playScene;
    // initState overwrites both pointers, so both are kept. Restoring just one would leave the
    // chains and the rest of the game working on different layers.
    ChainHost* const previousHost = BallSeqControl::host;
    PlayScene* layer = engine::createAutoreleased<PlayScene>();
    if (!layer) {
        // By now the pointer may be null, because the failed layer's destructor clears its own
        // address. Either way the layer on the screen gets its place back.
        playScene = previous;
        BallSeqControl::host = previousHost;
    }
    return layer;
}

PlayScene* PlayScene::createWithoutScreen() {
    PlayScene* layer = new (std::nothrow) PlayScene();
    if (layer && layer->initState()) {
        layer->autorelease();
        return layer;
    }
    // Reached with null when the allocation failed, which delete accepts, or with a layer whose
    // initState failed.
    delete layer;
    return nullptr;
}

bool PlayScene::initState() {
    // Comes before the globals are touched, so a layer that fails here leaves the current one in
    // charge.
    if (!Layer::init()) return false;
    playScene = this;
    BallSeqControl::host = this;
    visibleSize = engine::Director::getInstance()->getVisibleSize();
    return true;
}

bool PlayScene::init() {
    if (!initState()) return false;
    SoundManager::playBackGroundMusicNormal();

    // Five backgrounds take turns: big level 7 gives 7 % 5 = 2 and shows bg/play_bg2.jpg.
    backdrop = engine::StaticLayers::createOrEmpty(
        StringUtil::numbered("bg/play_bg%d.jpg", DataManager::getSelectedBigLevel() % 5));
    backdrop->setPosition(visibleSize.width / 2, 640);
    addChild(backdrop);

    ballLayer = engine::Sprite::create();
    // The bases, the cannon and the path picture all hang on this node, so play cannot go on
    // without it. Missing decoration is tolerated elsewhere through createOrEmpty.
    if (!ballLayer) return false;
    // Positions in the level data are placed on this 720 by 1280 field whatever the visible size,
    // and the path picture at 360, 640 sits in its middle.
    ballLayer->setContentSize({720, 1280});
    ballLayer->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    addChild(ballLayer);

    buildTopBar();
    schedule([this](float dt) { increamentScore(dt); }, 0, "increamentScore");
    buildBottomBar();

    DataManager::loadConfig();
    // The tasks, the bases and the path name used below all come from the loaded level, so a
    // failed load has to leave before any of them is read. Levels count from 0 inside and from 1
    // for the player, hence the + 1 in the message.
    if (DataManager::LevelLoadResult level = DataManager::loadCurrentLevelData(); !level) {
        ENGINE_LOG_ERROR(kTag, "level %d cannot be played: %s", DataManager::currentLevel + 1,
                         level.fault.c_str());
        // Chains of a level still on the screen point into the level data that went with it.
        BallSeqControl::ballSeqs.clear();
        return false;
    }

    // Optional: without its picture the level still runs, and the back key opens the same panel.
    if (engine::Button* pause = engine::Button::create("button/pause.png")) {
        pause->setPosition(visibleSize.width - 70, 49);
        pause->setScale(0.75f);
        pause->addTouchEventListener([this](engine::Ref*, engine::Button::TouchEventType type) {
            if (type == engine::Button::TouchEventType::ENDED) doPauseGame();
        });
        topBar->addChild(pause);
    }

    DataManager::fillCurrentAllTask(tasks);
    // Summed before runNextTask starts taking tasks off the list, or the first task would be
    // missing from the total. Tasks of 30 and 50 balls give 80, so 20 eliminated balls show as 25
    // percent.
    progressTotal = 0;
    for (MyTaskData* task : tasks)
        progressTotal += task->getTargetNumber();

    warmMidPlayPictures();
    // Created before the first runNextTask, which reports the task to the hints. The first
    // argument is true on level index 0 alone. The guide may be null, so each use checks it.
    hints = HintGuide::create(DataManager::getCurrentLevel() == 0, this);
    buildField();
    if (hints) {
        // Ends up as the world height of the highest base. Base positions are in ball-layer space,
        // so each one is converted before it is compared.
        float baseTop = 0;
        for (engine::Sprite* base : emplacements)
            baseTop = std::max(baseTop, ballLayer->convertToWorldSpace(base->getPosition()).y);
        hints->levelStarts(static_cast<int>(emplacements.size()), baseTop);
    }
    // Has to precede runNextTask, which resets the chains for the task's paths and then has the
    // cannon pick its balls. That is also why buildField comes earlier.
    BallSeqControl::init(DataManager::getCurrentLevel(), DataManager::getCurrentPathNum());
    runNextTask();
    listen();
    // Needs pathPicture, which exists only after buildField. The listener for a recreated renderer
    // repeats this call.
    backdrop->compose(engine::Director::getInstance()->getRenderer(), *this, *pathPicture);
    return true;
}

void PlayScene::buildTopBar() {
    topBar = engine::LayerColor::create({0, 0, 0, 40}, visibleSize.width, kTopBarHeight);
    topBar->setPosition(0, visibleSize.height - kTopBarHeight);
    addChild(topBar, kBarZOrder);

    engine::Sprite* levelSign = engine::Sprite::createOrEmpty("playbg/lv.png");
    levelSign->setPosition(60, 80);
    topBar->addChild(levelSign);
    engine::Node* level = Number::getInstance()->convert(
        "number_8", DataManager::getCurrentLevel() + 1, GRAVITY_CENTER);
    level->setScale(0.5f);
    level->setAnchorPoint({0, 0.5f});
    const engine::Size& sign = levelSign->getContentSize();
    // The number is a child of the sign, so this is measured from the sign's own corner: 10 units
    // past its right edge, at half its height.
    level->setPosition(sign.width + 10, sign.height / 2);
    levelSign->addChild(level);

    engine::Sprite* progressBack = engine::Sprite::createOrEmpty("playbg/progress_bg.png");
    progressBack->setPosition(180, 40);
    topBar->addChild(progressBack);
    // May be null; addEliminatedNumber then keeps counting without showing it.
    progressBar = engine::LoadingBar::create("playbg/progress_value.png", 0);
    if (progressBar) {
        progressBar->setPosition(180, 40);
        topBar->addChild(progressBar);
    }

    engine::Sprite* scoreSign = engine::Sprite::createOrEmpty("playbg/score.png");
    // Anchored at its right edge, the sign ends at the middle plus 100. The numerals start at the
    // middle plus 110 with a left anchor, so a growing score spreads away from the sign.
    scoreSign->setAnchorPoint({1, 0.5f});
    scoreSign->setPosition(visibleSize.width / 2 + 100, 50);
    topBar->addChild(scoreSign);
    // Needs topBar, without which no numerals are made. It shows 0 at first.
    updateMyScore();
}

void PlayScene::buildBottomBar() {
    // Without a counter, addGold credits the saved total directly and flying coins return to where
    // they started.
    coinCounter = MyCoins::create();
    if (coinCounter) {
        coinCounter->setPosition(160,
                                 coinCounter->getContentSize().height / 2 + CallBack::_adHight);
        addChild(coinCounter, kBarZOrder);
    }

    // The price label is not made here: the price is 0 until a task is current, so runNextTask
    // adds the label through updateBombPrice.
    bombPanel = engine::Sprite::createOrEmpty("playbg/bomb_bg.png");
    bombPanel->setScale(0.7f);
    bombPanel->setPosition(visibleSize.width - 100,
                           bombPanel->getContentSize().height / 2 + CallBack::_adHight);
    addChild(bombPanel);
    bombBasePrice = 10;
    if (engine::Button* bomb = engine::Button::create("button/bomb.png")) {
        bomb->setPosition(90, 95);
        bomb->setAnchorPoint({0.37f, 0.65f});
        bomb->addTouchEventListener([this](engine::Ref*, engine::Button::TouchEventType type) {
            if (type == engine::Button::TouchEventType::ENDED) buyBomb();
        });
        bombPanel->addChild(bomb);
    }
}

void PlayScene::buildField() {
    for (const engine::Vec2& base : DataManager::getCurrentBottomPosition()) {
        engine::Sprite* emplacement = Cannon::generateBottom();
        emplacement->setPosition(base);
        ballLayer->addChild(emplacement);
        // The list keeps the order of the level data. The first entry is where the cannon starts,
        // and stepping between bases follows this order.
        emplacements.pushBack(emplacement);
    }

    cannon = Cannon::create();
    if (cannon) {
        // The level check makes sure there is a first base.
        shooterPosition = emplacements.front()->getPosition();
        cannon->setPosition(shooterPosition);
        // The action runs on the cannon itself, so the callback cannot come after the cannon has
        // gone. Touches open 0.1 s after the entrance begins.
        cannon->runAction(engine::Sequence::create(
            engine::DelayTime::create(kCannonEntranceDelay),
            engine::CallFunc::create([this] { cannon->enterAnimation(); })));
        ballLayer->addChild(cannon);
    }

    pathPicture = engine::StaticTopLayer::createOrEmpty(
        StringUtil::numbered("path_png/a_%d_0.png", DataManager::getCurrentPathName()));
    pathPicture->setPosition(360, 640);
    ballLayer->addChild(pathPicture, kPathZOrder);
}

void PlayScene::listen() {
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](engine::EventKeyboard::KeyCode code, engine::Event* event) {
        onKeyPressed(code, event);
    };
    keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event* event) {
        onKeyReleased(code, event);
    };
    // Keys listen at once, so the back key works during the cannon's entrance, while touches,
    // pointer and stick wait for the delay below.
    dispatcher().addEventListenerWithSceneGraphPriority(keys, this);

    runAction(engine::Sequence::create(
        engine::DelayTime::create(kTouchDelay), engine::CallFunc::create([this] {
            auto* touches = engine::EventListenerTouchOneByOne::create();
            touches->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
                return onTouchBegan(touch, event);
            };
            touches->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) {
                onTouchMoved(touch, event);
            };
            touches->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
                onTouchEnded(touch, event);
            };
            touches->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) {
                onTouchCancelled(touch, event);
            };
            dispatcher().addEventListenerWithSceneGraphPriority(touches, this);
            if (hints) hints->touchesOpen();
            // The desktop pointer and sticks aim from the same moment as fingers.
            auto* pointer = engine::EventListenerMouse::create();
            pointer->onMouseMove = [this](engine::EventMouse* event) {
                onPointerMoved(event->getLocation());
            };
            dispatcher().addEventListenerWithSceneGraphPriority(pointer, this);
            dispatcher().addEventListenerWithSceneGraphPriority(
                engine::EventListenerCustom::create(
                    engine::SdlInputMap::kEventLeftStick,
                    [this](engine::EventCustom* event) {
                        // The event carries its value as an untyped pointer, so the cast holds
                        // only while the sender of kEventLeftStick passes an engine::Vec2.
                        onLeftStick(*static_cast<engine::Vec2*>(event->getUserData()));
                    }),
                this);
        })));

    // A lost drawing context takes the ball program with it.
    dispatcher().addEventListenerWithSceneGraphPriority(
        engine::EventListenerCustom::create(engine::Renderer::kEventRendererRecreated,
                                            [this](engine::EventCustom*) {
                                                // The program is rebuilt before the chains update
                                                // their program state, otherwise they would pick up
                                                // the one lost with the old context.
                                                BallShading::rebuildProgram();
                                                BallSeqControl::updateGlProgramState();
                                                // GL held the backdrop's stand-in alone.
                                                backdrop->compose(
                                                    engine::Director::getInstance()->getRenderer(),
                                                    *this, *pathPicture);
                                            }),
        this);
}

void PlayScene::onExit() {
    DataManager::saveData();
    Layer::onExit();
}

PlayScene::~PlayScene() {
    // The pending actions hold callbacks that capture this layer, so they are stopped before its
    // members go.
    stopAllActions();
    currentTask = nullptr;
    tasks.clear();
    emplacements.clear();
    // Nothing may follow the pointer into a layer that is gone.
    if (playScene == this) playScene = nullptr;
    // A newer layer may have become the host in its initState while this one was still on the
    // screen. The comparison leaves that newer host in place.
    if (BallSeqControl::host == this) BallSeqControl::host = nullptr;
}

// Called by init for the first task and by myUpdate for each later one. With no task left it
// returns without scheduling the update again, so the chains stand still from then on.
void PlayScene::runNextTask() {
    if (tasks.empty()) {
        allTasksDone = true;
        showGameOver();
        return;
    }
    // The list is used from its end, so the task must be read before popBack drops the entry.
    currentTask = tasks.back();
    tasks.popBack();
    // The quota adds up over the level and is not replaced: tasks of 30 and 50 balls make it 30,
    // then 80. It therefore belongs with a count of generated balls that also runs on from task to
    // task.
    ballQuota += currentTask->getTargetNumber();
    generating = true;
    BallSeqControl::reset(currentTask->getActivePathNumber());
    if (cannon) cannon->changeReadyAndWaitBallTypeToAviableType(true);
    if (hints) hints->taskStarts(currentTask->getActivePathNumber());
    // myUpdate removed its own schedule before coming here, so each task puts it back.
    scheduleUpdate();
    // The price depends on the task's paths: the label follows each task.
    updateBombPrice();
}

void PlayScene::scheduleUpdate() {
    // The key is what lets myUpdate unschedule exactly this callback and leave the score's one
    // running.
    schedule([this](float dt) { myUpdate(dt); }, 0, kUpdateKey);
}

void PlayScene::myUpdate(float) {
    // The first aiming lesson holds the chains until the first shot.
    if (hints && hints->holdsChains()) {
        // The controls go on while the chains are held, since a shot fired from them must be able
        // to end the hold.
        stepDesktopControls();
        return;
    }
    // The chains move first, so the ball in flight advances against their positions of this frame.
    BallSeqControl::update();
    if (flyingBall) flyingBall->flyToNext();
    // A shot fired while no colour was on the board left the cannon without a ready ball;
    // it takes one again as soon as there is a colour to give it.
    if (cannon && cannon->getWaitBall() && cannon->getReadyBallType() == BALL_NONE) {
        // Gives BALL_NONE while the board still has no colour. The cannon then stays as it is and
        // the next frame asks again.
        const BALL_TYPE colour = BallSeqControl::getRandomAvailableBallType();
        if (colour != BALL_NONE) cannon->moveWaiteToReady(colour);
    }
    if (BallSeqControl::isTaskOver()) {
        // Must come before runNextTask, which schedules under the same key: the other way round,
        // the new task's update would be removed at once. After the last task nothing schedules it
        // again.
        unschedule(kUpdateKey);
        runNextTask();
    }
    stepDesktopControls();
    // Comes last, so after a change of task the hints already see the new task's state.
    if (hints) hints->look(hintField());
}

HintGuide::Field PlayScene::hintField() const {
    HintGuide::Field field;
    // Only kinds from PROP_COIN up to, but not including, PROP_NONE set a bit, which keeps plain
    // balls out. Several balls with the same power-up set the same bit.
    for (BallSeq* seq : BallSeqControl::ballSeqs)
        for (Ball* ball : seq->getBalls())
            if (ball->getPropType() >= PROP_COIN && ball->getPropType() < PROP_NONE)
                field.powerUps.set(static_cast<std::size_t>(ball->getPropType()));
    // True when the colourful ball is either ready or waiting. The waiting ball may be absent, so
    // it is checked before its type is read.
    field.colourful =
        cannon &&
        (cannon->getReadyBallType() == BALL_COLORFUL ||
         (cannon->getWaitBall() && cannon->getWaitBall()->getBallType() == BALL_COLORFUL));
    // Reading the coins decodes them: only while the bomb's hint may still come.
    if (hints->awaits(HintId::BOMB)) {
        const int price = getBombPrice();
        // A price of 0 means that no task is current or that it has no active path. Without the
        // first test, a player with no coins would then count as able to pay.
        field.bombAffordable = price > 0 && DataManager::getMyCoins() >= price;
    }
    return field;
}

void PlayScene::tellHints(HintId id) {
    if (hints) hints->playerDid(id);
}
