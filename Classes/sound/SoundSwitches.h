#pragma once

namespace engine {
class Button;
}

/// The player's two sound switches as the title screen and the pause panel show them: each
/// turns its setting over, saves it and gives its button the matching picture.
class SoundSwitches {
  public:
    /// The sound button's picture for the saved setting.
    static const char* soundPicture();
    /// The music button's picture for the saved setting.
    static const char* musicPicture();
    /// Turns the sound effects off (with a click, the last sound before the silence) or on.
    static void toggleSound(engine::Button* button);
    /// Turns the music off or on (the normal track), with a click either way.
    static void toggleMusic(engine::Button* button);
};
