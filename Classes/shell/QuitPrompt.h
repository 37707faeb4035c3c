#pragma once

#include "engine/input/EventKeyboard.h"
#include "engine/scene/LayerColor.h"

/// The desktop's answer to the title screen's back key, where a phone's host shows its own
/// prompt: a small panel over the running scene, drawn with the game's pictures, asking
/// "Quit?". Quit (or Enter) goes the way of the host's cppExit, so the goodbye panel shows
/// before the game closes; Cancel (or Escape, or Backspace) takes the prompt away. While it
/// is up no touch and no key reaches the screen below it.
class QuitPrompt : public engine::LayerColor {
  public:
    /// The prompt's name on the scene.
    static constexpr const char* kName = "quitPrompt";

    /// Puts a prompt over the running scene unless one is up already. Returns the prompt
    /// on the scene, or null without a running scene or when its pictures are missing.
    static QuitPrompt* show();
    /// A new, autoreleased prompt as large as the visible area, or null.
    static QuitPrompt* create();
    /// Builds the panel and its buttons and takes the input.
    bool init() override;

    /// Takes the prompt away and asks for the exit, as the host's cppExit does.
    void quit();
    /// Takes the prompt away.
    void cancel();

  private:
    void onKeyReleased(engine::EventKeyboard::KeyCode code);
};
