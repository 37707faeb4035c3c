#pragma once

#include "shell/HostActivity.h"

/// The game's own host for a desktop window: it answers with the loading time and gift count
/// it was given, writes the advertisements and the rating prompt to the log instead of
/// showing them, and closes the window when asked to exit (logged too, so that a run can tell
/// an exit from the end of its frames). It has every method.
class DesktopHost : public HostActivity {
  public:
    /// The loading time when the command line gives none.
    static constexpr int kDefaultLoadingMs = 2000;

    /// A host answering `loadingMs` for the loading time and `giftCount` for the gift
    /// count (-1 hides the gift button).
    explicit DesktopHost(int loadingMs = kDefaultLoadingMs, int giftCount = 0);

    /// The loading time it was given.
    std::optional<int> getLoadingTime() override { return _loadingMs; }
    /// Logs the request.
    bool showLoadingAdvertise() override;
    /// Logs the request.
    bool showAdvertise() override;
    /// Logs the request.
    bool showBanner() override;
    /// Logs the request.
    bool rateGame() override;
    /// The gift count it was given.
    std::optional<int> getGiftCount() override { return _giftCount; }
    /// Logs the request and ends the director, which closes the window.
    bool exitApp() override;

  private:
    int _loadingMs;
    int _giftCount;
};
