#include "shell/HostSignalWatch.h"

#include <atomic>

#include "engine/base/Scheduler.h"
#include "engine/platform/Application.h"
#include "engine/platform/Director.h"
#include "shell/Tool.h"

namespace {

std::atomic<int> exitSignals{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free count");

void onExitSignal(int) {
    exitSignals.fetch_add(1);
}

}  // namespace

HostSignalWatch::HostSignalWatch() {
    exitSignals.store(0);
    struct sigaction action {};
    action.sa_handler = &onExitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, &_previousTerm);
    // SDL's own handler would turn SIGINT into a window close, which a minimised game never
    // gets to; this one replaces it (and SDL leaves a handler it finds in place).
    sigaction(SIGINT, &action, &_previousInt);
    engine::Director::getInstance()->getScheduler()->schedule(
        [this](float) { act(true); }, this, 0, engine::kRepeatForever, 0, false, "exitSignal");
    if (engine::Application* app = engine::Application::getInstance())
        app->whileStopped = [this] { act(false); };
}

HostSignalWatch::~HostSignalWatch() {
    if (engine::Application* app = engine::Application::getInstance()) app->whileStopped = nullptr;
    engine::Director::getInstance()->getScheduler()->unschedule("exitSignal", this);
    sigaction(SIGINT, &_previousInt, nullptr);
    sigaction(SIGTERM, &_previousTerm, nullptr);
}

void HostSignalWatch::act(bool seen) {
    int signals = exitSignals.load();
    if (signals == 0 || _exitAsked) return;
    if (!seen || signals > 1) {
        _exitAsked = true;
        Tool::exitGame();
    } else if (!_panelAsked) {
        _panelAsked = true;
        Tool::requestExit();
    }
}
