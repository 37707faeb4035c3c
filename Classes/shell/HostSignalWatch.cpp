#include "shell/HostSignalWatch.h"

#include <atomic>

#include "engine/base/Scheduler.h"
#include "engine/platform/Director.h"
#include "shell/Tool.h"

namespace {

std::atomic<bool> exitSignalled{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler needs a lock-free flag");

void onExitSignal(int) {
    exitSignalled.store(true);
}

}  // namespace

HostSignalWatch::HostSignalWatch() {
    exitSignalled.store(false);
    struct sigaction action {};
    action.sa_handler = &onExitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, &_previous);
    engine::Director::getInstance()->getScheduler()->schedule(
        [](float) {
            if (exitSignalled.exchange(false)) Tool::requestExit();
        },
        this, 0, engine::kRepeatForever, 0, false, "exitSignal");
}

HostSignalWatch::~HostSignalWatch() {
    engine::Director::getInstance()->getScheduler()->unschedule("exitSignal", this);
    sigaction(SIGTERM, &_previous, nullptr);
}
