#include "engine/platform/Application.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/platform/SdlWindowView.h"
#include "engine/platform/View.h"

namespace engine {
namespace {

Application* currentApplication = nullptr;
GLContextAttrs contextAttrs;

// A machine too slow for 60 steps a second catches up with at most this many steps per
// drawn frame, then slows the game down rather than spiralling.
constexpr int kMaxCatchUpSteps = 5;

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

void Application::catchUp(double& pending, std::chrono::steady_clock::time_point& last,
                          std::uint64_t maxFrames) {
    Director* director = Director::getInstance();
    const double step = director->getAnimationInterval();
    const auto now = std::chrono::steady_clock::now();
    pending += std::chrono::duration<double>(now - last).count();
    last = now;
    pending = std::min(pending, step * kMaxCatchUpSteps);
    if (!director->isAnimating()) {
        pending = 0;
        if (whileStopped) whileStopped();
        SDL_Delay(10);
        return;
    }
    int steps = 0;
    while (pending >= step && steps < kMaxCatchUpSteps && !director->isEnded()) {
        director->stepLogic();
        pending -= step;
        ++steps;
        if (maxFrames && director->getTotalFrames() >= maxFrames) break;
    }
    if (steps > 0) {
        director->drawFrame();
    } else {
        SDL_Delay(1);
    }
}

int Application::run(const RunOptions& options) {
    initGLContextAttrs();
    if (!applicationDidFinishLaunching()) return 1;

    Director* director = Director::getInstance();
    // A window that is minimised or hidden sends the app to the background, as a phone does.
    if (auto* window = dynamic_cast<SdlWindowView*>(director->getOpenGLView())) {
        window->onHidden = [this] { enterBackground(); };
        window->onShown = [this] { enterForeground(); };
        window->setKeepFrames(options.keepFrames);
    }
    auto last = std::chrono::steady_clock::now();
    // One step is due at once: the first frame shows as soon as the game is ready, not a
    // frame's time later.
    double pending = director->getAnimationInterval();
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
        catchUp(pending, last, options.maxFrames);
    }
    AudioEngine::getInstance().end();
    return 0;
}

}  // namespace engine
