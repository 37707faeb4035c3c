#pragma once

#include "shell/HostActivity.h"

/// The game's host in a browser page: no advertisements (those calls do nothing), the quit
/// prompt for the rating prompt (a page has no store to rate the game in), the usual loading
/// time, no gift button, and an exit that writes the progress, stops the game and leaves the
/// page on its "thanks for playing" state. It has every method.
class WebHost : public HostActivity {
  public:
    /// The loading screen's length, as on the desktop.
    static constexpr int kLoadingMs = 2000;

    std::optional<int> getLoadingTime() override { return kLoadingMs; }
    /// Nothing is shown.
    bool showLoadingAdvertise() override { return true; }
    /// Nothing is shown.
    bool showAdvertise() override { return true; }
    /// Nothing is shown.
    bool showBanner() override { return true; }
    /// The game's own quit prompt, as on the desktop.
    bool rateGame() override;
    /// No gifts on the page: the title shows no gift button.
    std::optional<int> getGiftCount() override { return -1; }
    /// Saves, ends the director (the page's frame loop stops) and asks the page to thank the
    /// player.
    bool exitApp() override;
};
