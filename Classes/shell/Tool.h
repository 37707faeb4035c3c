#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/ui/WidgetPicture.h"

class HostActivity;

/// The game's calls to its host activity, the two requests the host makes of the game, and
/// the exit panel. Everything but the two requests runs on the main thread.
class Tool {
  public:
    Tool() = delete;

    /// The loading screen's length before the host answers.
    static constexpr int kDefaultLoadingMs = 2000;
    /// The loading screen's length in milliseconds; `init` takes the host's answer.
    static int loadingMsTime;
    /// Set once the loading screen has ended; `exitGame` clears it.
    static bool loadingOver;
    /// The main-thread work of the host's skipLoading, set by the loading screen's code (it
    /// passes `skipLoadingScence` and goes on to the title); empty: the request does nothing.
    static std::function<void()> onSkipLoading;

    /// Makes `host` the one every call goes to. Until one is set (or after null), the desktop
    /// host with its defaults answers.
    static void setHost(std::unique_ptr<HostActivity> host);
    /// The host in use.
    static HostActivity& host();

    /// Takes the host's loading time; a host without it keeps the present one.
    static void init();
    /// Ends the loading screen once: the first call sets `loadingOver`, asks the host for the
    /// loading advertisement and calls `completion`; later calls do nothing.
    static void skipLoadingScence(const std::function<void()>& completion);
    /// Asks the host for an interstitial advertisement.
    static void showAd();
    /// Asks the host for the banner.
    static void showBanner();
    /// Asks the host for its rating prompt.
    static void rateGame();
    /// The host's gift count; -1 when the host cannot say.
    static int getGiftCount();
    /// Clears `loadingOver` and asks the host to close the app.
    static void exitGame();

    /// Puts the exit panel over the running scene and closes the game 0.8 s later (1.1 s with
    /// `fadeIn`): a layer of `color`, the spinner turning at the centre, the icon above it and
    /// `text` below it. From now on no input reaches any screen. `source` tells whether the
    /// names are image files or frames in the sprite-frame cache; an empty name or text
    /// leaves that part out. The loading screen no longer leads on (`loadingOver` is set
    /// until the exit clears it). Without a running scene it does nothing.
    static void showExitLayer(const std::string& icon, const std::string& spinner,
                              const std::string& text, const engine::Color4B& color, bool fadeIn,
                              engine::TextureResType source);

    /// The requests the host makes of the game.
    enum class HostRequest { SKIP_LOADING, EXIT };
    /// Hears each request as it reaches the main thread and says whether it is answered: a
    /// replay records the requests, and while one plays back the host's own are held back.
    /// Empty: every request is answered.
    static std::function<bool(HostRequest)> hostRequestGate;
    /// The main-thread half of `request`, now.
    static void answerHostRequest(HostRequest request);

    /// The host's skipLoading, from any thread: queues `onSkipLoading` for the main thread.
    static void requestSkipLoading();
    /// The host's cppExit, the window's close button and a termination signal, from any
    /// thread: queues the exit panel for the main thread. A scene that already shows the
    /// panel gets no second one.
    static void requestExit();

  private:
    /// Logs that the host lacks a method and ends the director: the install is broken.
    static void hostMethodMissing(const char* logLine);
    /// The main-thread half of `requestExit`.
    static void showGameExiting();
};
