#pragma once

#include "shell/HostActivity.h"

/// The game's own host for a desktop window, which gives the host calls desktop meanings:
/// it answers with the loading time and gift count it was given, shows no advertisements
/// (the requests go to the debug log), answers the rating prompt of the title's back key
/// with the game's own quit prompt, and closes the window when asked to exit (logged, so that
/// a run can tell an exit from the end of its frames). It has every method.
class DesktopHost : public HostActivity {
  public:
    /// The loading time when the command line gives none.
    static constexpr int kDefaultLoadingMs = 2000;
    /// The gift count when the command line gives none: a desktop has no gifts, and a
    /// negative count hides the gift button.
    static constexpr int kNoGifts = -1;

    /// A host answering `loadingMs` for the loading time and `giftCount` for the gift
    /// count (-1 hides the gift button).
    explicit DesktopHost(int loadingMs = kDefaultLoadingMs, int giftCount = kNoGifts);

    /// The loading time it was given.
    std::optional<int> getLoadingTime() override { return _loadingMs; }
    /// Logs the request at debug level.
    bool showLoadingAdvertise() override;
    /// Logs the request at debug level.
    bool showAdvertise() override;
    /// Logs the request at debug level.
    bool showBanner() override;
    /// Puts the game's quit prompt over the running scene.
    bool rateGame() override;
    /// The gift count it was given.
    std::optional<int> getGiftCount() override { return _giftCount; }
    /// Logs the request and ends the director, which closes the window.
    bool exitApp() override;

  private:
    int _loadingMs;
    int _giftCount;
};
