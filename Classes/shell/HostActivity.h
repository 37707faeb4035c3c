#pragma once

#include <optional>

/// The activity the game runs in: it owns the advertisements, the rating prompt, the gift
/// count, the length of the loading screen and closing the app. Each call answers whether
/// the host has the method at all; a host without it is a broken installation, which `Tool`
/// reports. Called on the main thread only.
class HostActivity {
  public:
    virtual ~HostActivity() = default;

    /// "getLoadingTime": the loading screen's length in milliseconds; none when missing.
    virtual std::optional<int> getLoadingTime() = 0;
    /// "showLoadingAdvertise": the loading screen's advertisement; false when missing.
    virtual bool showLoadingAdvertise() = 0;
    /// "showAdvertise": an interstitial advertisement; false when missing.
    virtual bool showAdvertise() = 0;
    /// "showBanner": the banner at the bottom of the screen; false when missing.
    virtual bool showBanner() = 0;
    /// "rateGame": the host's rating prompt; false when missing.
    virtual bool rateGame() = 0;
    /// "getGiftCount": the count on the title screen's gift button; none when missing.
    virtual std::optional<int> getGiftCount() = 0;
    /// "exitApp": closes the app; false when missing.
    virtual bool exitApp() = 0;
};
