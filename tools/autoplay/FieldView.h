#pragma once

#include <optional>
#include <vector>

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

class PlayScene;

/// The play screen as the player's hand meets it, with the cannon where it stands or on
/// another emplacement: where the muzzle will be when it aims at a point, where a release
/// fires rather than swapping the balls, moving the cannon or pressing a button, and the
/// screen point of a point of the play field. Points are in the ball layer's space unless
/// said otherwise.
class FieldView {
  public:
    /// Looks at `play`, whose scene is `root` (the buttons are searched there), with the
    /// cannon at `cannonAt`.
    FieldView(const PlayScene& play, const engine::Node& root, engine::Vec2 cannonAt);

    /// Where the shot starts when the barrel is turned towards `target`.
    engine::Vec2 muzzleFor(engine::Vec2 target) const;
    /// The screen point (design units) of `point`.
    engine::Vec2 toScreen(engine::Vec2 point) const;
    /// Whether a finger lifted at `point` fires: on the screen, off every button, outside
    /// the cannon's tap circle and every emplacement.
    bool releaseFires(engine::Vec2 point) const;
    /// A point on the ray from `from` along the unit vector `direction` at which a release
    /// fires: `distance` along it, else the nearest such point beyond, else the nearest one
    /// before; nothing when there is none.
    std::optional<engine::Vec2> firingPointAlong(engine::Vec2 from, engine::Vec2 direction,
                                                 float distance) const;
    /// Where the cannon stands; a tap there swaps its balls.
    engine::Vec2 cannonPoint() const;
    /// The field a shot flies in before it is lost (the game's visible size).
    engine::Size field() const;

  private:
    /// Whether `point` lies on the screen.
    bool onScreen(engine::Vec2 point) const;

    const PlayScene& _play;
    engine::Vec2 _cannonAt;
    std::vector<const engine::Button*> _buttons;
};
