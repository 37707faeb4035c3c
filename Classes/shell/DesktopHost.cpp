/*
 * Carries out the host calls for a desktop window by logging them, opening the quit prompt or
 * ending the director. The calls here return true even when they do nothing but log, because false
 * would tell the caller that the host lacks the method.
 */
#include "shell/DesktopHost.h"

#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "shell/QuitPrompt.h"

namespace {

constexpr const char* kTag = "Host";

}  // namespace

DesktopHost::DesktopHost(int loadingMs, int giftCount)
    : _loadingMs(loadingMs), _giftCount(giftCount) {}

bool DesktopHost::showLoadingAdvertise() {
    ENGINE_LOG_DEBUG(kTag, "showLoadingAdvertise: the loading-screen advertisement");
    return true;
}

bool DesktopHost::showAdvertise() {
    ENGINE_LOG_DEBUG(kTag, "showAdvertise: an interstitial advertisement");
    return true;
}

bool DesktopHost::showBanner() {
    ENGINE_LOG_DEBUG(kTag, "showBanner: the banner advertisement");
    return true;
}

bool DesktopHost::rateGame() {
    ENGINE_LOG_DEBUG(kTag, "rateGame: the quit prompt");
    QuitPrompt::show();
    return true;
}

bool DesktopHost::exitApp() {
    ENGINE_LOG_INFO(kTag, "exitApp: the window closes");
    engine::Director::getInstance()->end();
    return true;
}
