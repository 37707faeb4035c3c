#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Label;
}  // namespace engine

/// The desktop's help: a panel over the running screen that lists every action of the
/// desktop controls with its keys and buttons. It keeps touches from the screen beneath; a
/// touch closes it, as do the help keys and the back keys. Opened during a level, the level
/// pauses first (its pause panel stays when the help closes).
class HelpOverlay : public engine::Layer {
  public:
    /// The name of the overlay among the running scene's children.
    static constexpr const char* kName = "help_overlay";
    /// The z-order it takes in the running scene: above the screens' panels, below the exit
    /// panel.
    static constexpr int kZOrder = 9000;

    /// Opens the help on the running scene, or closes it when it is open.
    static void toggle();
    /// Whether the running scene shows the help.
    static bool isOpen();

    /// A new, autoreleased overlay, or null.
    static HelpOverlay* create();
    /// Builds the panel and its rows.
    bool init() override;

  private:
    /// Keeps touches from the screen beneath; a touch's end closes the help.
    void blockTouches();
    /// Adds a line of `text` at (`x`, `y`) of the panel, its left edge and middle there; null
    /// when the font cannot be read.
    engine::Label* addLine(engine::Node* panel, const char* text, float x, float y, float scale,
                           bool heading);
};
