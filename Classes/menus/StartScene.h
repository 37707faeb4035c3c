#pragma once

#include <string>

#include "engine/input/EventKeyboard.h"
#include "engine/scene/Layer.h"

namespace engine {
class Button;
class Event;
class Scene;
}  // namespace engine

/// The title screen: background and title, the pulsing start button that leads to the level
/// map, the gift button with the host's count in its bubble, and the sound and music
/// switches. The back key asks the host's rating prompt. Saves the progress when torn down.
class StartScene : public engine::Layer {
  public:
    /// Reads the progress and preloads the images if the loading screen has not, then builds
    /// a new scene holding the title layer (named "layer"); null when it cannot be built.
    static engine::Scene* createScene();
    /// A new, autoreleased title layer, or null.
    static StartScene* create();
    /// Saves the progress as the screen is left.
    void onExit() override;
    /// Builds the screen, asks for the banner and listens to the keys.
    bool init() override;
    /// Puts the gift count in the bubble and refreshes it every second ("adSchedule").
    void initGiftAd();
    /// Back, backspace and enter ask for the host's rating prompt; with the desktop controls
    /// on, their start keys (Enter among them) start instead. Other keys do nothing.
    void onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event* event);

  private:
    /// The start button's action: to the level map.
    static void startGame();
    /// Adds `child` to the layer at (`x`, `y`), named `name` unless that is null.
    void place(engine::Node* child, float x, float y, const char* name);

    engine::Button* _startButton = nullptr;
    std::string _giftCountText;
};
