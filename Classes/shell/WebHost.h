#pragma once

#include "shell/HostActivity.h"

/// The game's host in a browser page: no advertisements and no rating prompt (those calls do
/// nothing), the usual loading time and gift count, and an exit that writes the progress,
/// stops the game and leaves the page on its "thanks for playing" state. It has every method.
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
    /// Nothing is shown: the page has no store to rate the game in.
    bool rateGame() override { return true; }
    /// No gifts on the page.
    std::optional<int> getGiftCount() override { return 0; }
    /// Saves, ends the director (the page's frame loop stops) and asks the page to thank the
    /// player.
    bool exitApp() override;
};
