#pragma once

#include <functional>

#include "engine/scene/Node.h"
#include "play/HintCatalogue.h"

/// One hint on the screen: the game's plaque across the field, the hint's
/// picture at its left and its words in the game's lettering. A touch that begins on it is
/// its own (nothing beneath fires) and, when it ends, taps the hint away; touches elsewhere
/// go on to the game.
class HintPanel : public engine::Node {
  public:
    /// The plaque's height.
    static constexpr float kHeight = 112;

    /// A new, autoreleased panel of `id` across `width`, or null.
    static HintPanel* create(HintId id, float width);
    /// Builds it.
    bool init(HintId id, float width);

    /// The hint it shows.
    HintId getId() const { return id; }
    /// Called when the player taps the panel away.
    std::function<void()> onTappedAway;

  private:
    /// Whether the world point `at` lies on the plaque.
    bool covers(const engine::Vec2& at) const;
    /// Takes the touches that begin on the plaque.
    void listen();

    HintId id = HintId::AIM;
};
