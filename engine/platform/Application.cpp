#include "engine/platform/Application.h"

#include <SDL.h>

#include <chrono>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/SdlWindowView.h"
#include "engine/platform/View.h"

namespace engine {
namespace {

Application* currentApplication = nullptr;
GLContextAttrs contextAttrs;

}  // namespace

Application::Application() {
    currentApplication = this;
}

Application::~Application() {
    if (currentApplication == this) currentApplication = nullptr;
}

Application* Application::getInstance() {
    return currentApplication;
}

void Application::setGLContextAttrs(const GLContextAttrs& attrs) {
    contextAttrs = attrs;
}

const GLContextAttrs& Application::getGLContextAttrs() {
    return contextAttrs;
}

void Application::enterBackground() {
    if (_inBackground) return;
    _inBackground = true;
    ENGINE_LOG_INFO("app", "in the background");
    applicationDidEnterBackground();
}

void Application::enterForeground() {
    if (!_inBackground) return;
    _inBackground = false;
    ENGINE_LOG_INFO("app", "in the foreground");
    applicationWillEnterForeground();
}

bool Application::launch(bool keepFrames) {
    initGLContextAttrs();
    if (!applicationDidFinishLaunching()) return false;
    // A window that is minimised or hidden sends the app to the background, as a phone does.
    if (auto* window = dynamic_cast<SdlWindowView*>(Director::getInstance()->getOpenGLView())) {
        window->onHidden = [this] { enterBackground(); };
        window->onShown = [this] { enterForeground(); };
        window->setKeepFrames(keepFrames);
    }
    return true;
}

int Application::run(const RunOptions& options) {
    if (!launch(options.keepFrames)) return 1;

    Director* director = Director::getInstance();
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    FramePacer pacer(*director);
    while (!director->isEnded()) {
        View* view = director->getOpenGLView();
        if (view) view->pollEvents();
        if (view && !view->isOpen()) {
            director->end();
            break;
        }
        if (options.maxFrames && director->getTotalFrames() >= options.maxFrames) break;
        if (!options.realTime) {
            if (director->isAnimating()) {
                director->mainLoop();
            } else {
                break;  // nothing would ever restart a stopped loop without a window
            }
            continue;
        }
        auto now = Clock::now();
        const double elapsed = std::chrono::duration<double>(now - last).count();
        last = now;
        if (!director->isAnimating()) {
            pacer.stop();
            if (whileStopped) whileStopped();
            SDL_Delay(10);
            continue;
        }
        if (pacer.advance(*director, elapsed, options.maxFrames) == 0) SDL_Delay(1);
    }
    AudioEngine::getInstance().end();
    return 0;
}

}  // namespace engine
