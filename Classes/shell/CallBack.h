#pragma once

#include <functional>

namespace engine {
class Node;
class Scene;
}  // namespace engine

/// The game's navigation hub: creates the loading scene, the title screen and the play
/// scene and hands each to a callback that decides how it is shown; runs the loading
/// screen's work and its two ways out; and holds the hooks at which the game asks the host
/// for an advertisement. Created on first use and never destroyed; main thread only.
class CallBack {
  public:
    /// Shows a newly created scene (first scene, replacement or transition).
    using SceneCallback = std::function<void(engine::Scene*)>;
    /// The picture of the loading indicator `showLoadFace` puts up.
    static constexpr const char* kLoadingIndicator = "start/loading.png";

    /// The hub, created on first call; from then on it also answers the host's skipLoading.
    static CallBack* getInstance();

    /// Creates the loading scene and passes it to `callback`; an empty callback creates nothing.
    void toLoading(const SceneCallback& callback);
    /// The same with the title screen.
    void toStartScene(const SceneCallback& callback);
    /// The same with the play scene of `DataManager::currentLevel`.
    void toPlayScene(const SceneCallback& callback);

    /// Puts the loading indicator on `node`, reads the progress and preloads the images
    /// 0.2 s later, and fades to the title after `Tool::loadingMsTime` unless the loading
    /// has already ended. Both timers belong to `node`.
    void showLoadFace(engine::Node* node);
    /// The title screen's back key: the host's rating prompt (`node` is not used).
    void showExitFace(engine::Node* node);
    /// The title screen's start button: an interstitial advertisement.
    void clickStart();
    /// The play scene's pause: an interstitial advertisement.
    void clickPause();
    /// The end of a level: an interstitial advertisement.
    void showGameOver();
    /// The level map's back button: an interstitial advertisement.
    void levelClickBack();
    /// A level chosen on the level map: an interstitial advertisement.
    void clickLevel();

    /// The main-thread work of the host's skipLoading: ends the loading screen (once) and
    /// slides the title in on the first frame that has a running scene.
    static void skipLoading();
    /// Replaces the running scene by `scene` through a 0.2 s slide-in from the left (a null
    /// scene changes nothing).
    static void replaceSliding(engine::Scene* scene);

    /// The instance, null until the first `getInstance`.
    static CallBack* _callBack;
    /// The height kept free for the banner at the bottom of the screen; set at launch.
    static float _adHight;

  private:
    CallBack();
    /// Checks every frame, on the director, for a running scene to leave for the title.
    static void startLoadingCheck();
};
