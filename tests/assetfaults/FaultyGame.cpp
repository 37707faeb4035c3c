/*
 * Runs the real game on a given asset tree with an offscreen view and takes it from launch to the
 * title, the level map and play. Each reach method after the first checks that the scene before it
 * is showing, taps a node in it and steps until the next scene shows, so they have to be called in
 * that order. They return false when a scene is not reached, which leaves the verdict to the test.
 */
#include "FaultyGame.h"

#include "support/MesaLeaks.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/FileUtils.h"
#include "engine/platform/Director.h"
#include "engine/platform/OffscreenView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"
#include "menus/LevelSelectScene.h"
#include "menus/StartScene.h"
#include "play/PlayScene.h"
#include "shell/AppDelegate.h"
#include "shell/DesktopHost.h"
#include "shell/GameGlobals.h"
#include "shell/Tool.h"

namespace {

constexpr int kLoadingMs = 300;

// A position is given in the parent's space, so the parent converts it to world space. Without a
// node or a parent nothing is tapped, and the caller's wait for the next scene decides the result.
void tap(engine::FrameDriver& driver, const engine::Node* node) {
    if (node && node->getParent())
        driver.tap(node->getParent()->convertToWorldSpace(node->getPosition()));
}

}  // namespace

FaultyGame::FaultyGame(const BrokenAssets& assets) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setDefaultResourceRootPath(assets.root());
    files.setWritablePath(assets.saves());
    Tool::setHost(std::make_unique<DesktopHost>(kLoadingMs, 0));
    // The real mixer, opened on the first sound: broken files go through the real decoders.
    engine::AudioEngine::getInstance().setBackend(nullptr);

    engine::Director* director = engine::Director::getInstance();
    auto view = std::make_unique<engine::OffscreenView>(720, 1280);
    // If the offscreen view is not valid, the director gets neither a view nor a renderer from
    // here.
    if (view->isValid()) {
        pinLoadedLibraries();
        director->setOpenGLView(std::move(view));
        director->setRenderer(std::make_unique<engine::Renderer>());
    }
}

FaultyGame::~FaultyGame() {
    // Also what the game loaded since it started (the sound system's libraries).
    pinLoadedLibraries();
    // GL objects go while the offscreen context still exists.
    GameGlobals::resetAll();
    _app.reset();
    engine::Director* director = engine::Director::getInstance();
    // The renderer goes before the view, the reverse of the order in which the constructor set
    // them.
    director->setRenderer(nullptr);
    director->setOpenGLView(nullptr);
}

bool FaultyGame::reachTitle() {
    _app = std::make_unique<AppDelegate>();
    // If launching fails, the && ends here and no frame is stepped.
    return _app->applicationDidFinishLaunching() && stepUntilShowing<StartScene>();
}

bool FaultyGame::reachLevelMap() {
    // Checked before running() is dereferenced below.
    if (!showing<StartScene>()) return false;
    // The StartScene is a child of the running scene, not the running scene itself, so it is
    // searched for among the children.
    for (engine::Node* child : running()->getChildren())
        if (auto* title = dynamic_cast<StartScene*>(child))
            tap(_driver, title->getChildByName("start_btn"));
    return stepUntilShowing<LevelSelectScene>();
}

bool FaultyGame::reachPlay() {
    if (!showing<LevelSelectScene>()) return false;
    // The first icon is tapped. An empty icon list is skipped, because there is no element 0 to
    // take from it.
    for (engine::Node* child : running()->getChildren())
        if (auto* map = dynamic_cast<LevelSelectScene*>(child);
            map && !map->getLevelIcons().empty())
            tap(_driver, map->getLevelIcons().at(0));
    return stepUntilShowing<PlayScene>();
}

engine::Scene* FaultyGame::running() const {
    return engine::Director::getInstance()->getRunningScene();
}

// True once no scene transition is in progress.
bool FaultyGame::settled() const {
    return !engine::Director::getInstance()->isInTransition();
}
