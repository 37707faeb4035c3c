// The browser runs the game from its animation frame: one call a frame, in which the shared
// fixed-step pacing decides how many logic steps are due.
#include <emscripten.h>

#include <memory>

#include "engine/platform/Application.h"
#include "engine/platform/Director.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/View.h"

namespace engine {
namespace {

struct BrowserLoop {
    std::unique_ptr<FramePacer> pacer;
    double last = 0;  // milliseconds, the browser's clock
};

BrowserLoop loop;

void browserFrame() {
    Director* director = Director::getInstance();
    const double now = emscripten_get_now();
    const double elapsed = (now - loop.last) / 1000.0;
    loop.last = now;
    if (View* view = director->getOpenGLView()) view->pollEvents();
    if (director->isEnded()) {
        emscripten_cancel_main_loop();
        return;
    }
    if (!director->isAnimating()) {
        loop.pacer->stop();
        return;
    }
    loop.pacer->advance(*director, elapsed);
}

}  // namespace

int Application::runInBrowser() {
    if (!launch(false)) return 1;
    loop.pacer = std::make_unique<FramePacer>(*Director::getInstance());
    loop.last = emscripten_get_now();
    // 0: the browser's own frame rate; true: main() does not return, the page goes on.
    emscripten_set_main_loop(browserFrame, 0, true);
    return 0;
}

}  // namespace engine
