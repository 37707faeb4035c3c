/*
 * Brings the game up at launch and halts and restarts it around the background. The launch depends
 * on its order: texture key and search path, then picture prefetch, view, design resolution, sizes
 * derived from it, controls, and last the first scene. The options set on the delegate are read
 * during the launch, so they must be in place before it.
 */
#include "AppDelegate.h"

#include <memory>

#include "data/DataManager.h"
#include "engine/base/FileUtils.h"
#include "engine/platform/Director.h"
#include "engine/platform/SdlWindowView.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TextureKey.h"
#include "shell/CallBack.h"
#include "shell/DesktopControls.h"
#include "shell/Loading.h"
#include "shell/Tool.h"
#include "sound/SoundManager.h"

#ifndef TAVO_TEXTURE_KEY
#error "TAVO_TEXTURE_KEY must be set by the build"
#endif

const std::uint32_t AppDelegate::kTextureKey[4] = {TAVO_TEXTURE_KEY};

AppDelegate::~AppDelegate() = default;

void AppDelegate::initGLContextAttrs() {
    setGLContextAttrs({.redBits = 8,
                       .greenBits = 8,
                       .blueBits = 8,
                       .alphaBits = 8,
                       .depthBits = 24,
                       .stencilBits = 8});
}

bool AppDelegate::applicationDidFinishLaunching() {
    Tool::init();

    engine::Director* director = engine::Director::getInstance();
    // The key and the search path come before the prefetch below, which already looks for and
    // decodes pictures.
    engine::TextureKey::setKey(kTextureKey[0], kTextureKey[1], kTextureKey[2], kTextureKey[3]);
    engine::FileUtils::getInstance().addSearchPath("res");
    // The loading screen's pictures decode while the window and its GL context are made.
    engine::TextureCache::getInstance().prefetch(Loading::getPictures());
    // With a view already there, neither a window nor a renderer is made here.
    if (!director->getOpenGLView()) {
        // Off the phone the game makes its own window; on the phone the host has a view.
        _window.title = "tavo-2";
        auto view = std::make_unique<engine::SdlWindowView>(_window);
        if (view->isValid()) {
            view->onCloseRequested = [] { Tool::requestExit(); };
            // The focus callbacks capture `this`, so the delegate must outlive the view it hands
            // to the director.
            view->onFocusLost = [this] { _focusPause.focusLost(); };
            view->onFocusGained = [this] { _focusPause.focusGained(); };
            // The screens are laid out for phones from 9:21 to 3:4.
            view->setVisibleAspectLimits(kNarrowestAspect, kWidestAspect);
            director->setOpenGLView(std::move(view));
            director->setRenderer(std::make_unique<engine::Renderer>());
        } else {
            // When the window cannot be made, the launch goes on with a headless view and sets no
            // renderer.
            director->setOpenGLView(std::make_unique<engine::HeadlessView>(360, 640));
        }
    }
    director->getOpenGLView()->setFixedVisibleWidth(_visibleWidth);
    // The height stays 1280 units and the width follows the window: 360 x 640 gives 720 units, the
    // widest aspect of 3:4 gives 960.
    director->getOpenGLView()->setDesignResolutionSize(720, 1280,
                                                       engine::ResolutionPolicy::FIXED_HEIGHT);
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
    // Needs the visible size, so it follows the resolution: a width of 720 gives 93.6.
    CallBack::_adHight = director->getVisibleSize().width * 0.13f;
    // A desktop window takes keys, buttons and controllers beside the phone's touches.
    const bool window = dynamic_cast<engine::SdlWindowView*>(director->getOpenGLView());
    if (_desktopControls.value_or(window)) DesktopControls::install();

    if (_opening) {
        _opening();
    } else {
        CallBack::getInstance()->toLoading(
            [](engine::Scene* scene) { engine::Director::getInstance()->runWithScene(scene); });
    }
    // Runs after either kind of opening, so the callback finds the first scene already made.
    if (_launched) _launched();
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    SoundManager::pauseBackGroundMusic();
    DataManager::saveData();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    // The background and a lost focus can both hold the music; coming back releases only the first
    // hold.
    if (!_focusPause.holdsMusic()) SoundManager::resumeBackgroundMusic();
}
