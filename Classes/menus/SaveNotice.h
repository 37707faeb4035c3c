#pragma once

namespace engine {
class Node;
}

/// Tells the player, once, on the title screen, that this run of the game saves nothing:
/// why, and where the save files are. A dark strip across the screen with the text in the
/// game's font, between the start button and the sound switches.
class SaveNotice {
  public:
    /// The strip's name on the screen.
    static constexpr const char* kName = "saveNotice";

    /// Adds the strip to `screen` (of the visible size) if the progress is not being saved
    /// and the player has not been told yet.
    static void addTo(engine::Node* screen);
};
