#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"

namespace engine {

/// One finger (or the mouse) on the screen, from touch-down to release; locations are in
/// design units.
class Touch : public Ref {
  public:
    /// The id of the desktop pointer's touches (its left button held down); fingers are
    /// reported with other ids.
    static constexpr int kPointerId = -1;

    /// A touch that has just come down at `location`.
    static Touch* create(int id, const Vec2& location);
    /// Use `create`; public for `createAutoreleased`.
    Touch() = default;
    /// Places a new touch: its start and previous locations are `location` too.
    bool init(int id, const Vec2& location);

    /// The view's id of the finger; unique among the touches down at the same time.
    int getId() const { return _id; }
    /// Whether the desktop pointer made it, not a finger.
    bool isPointer() const { return _id == kPointerId; }
    /// Where the touch is now.
    const Vec2& getLocation() const { return _location; }
    /// Where it was before its last move.
    const Vec2& getPreviousLocation() const { return _previousLocation; }
    /// Where it came down.
    const Vec2& getStartLocation() const { return _startLocation; }
    /// The last move: location minus previous location.
    Vec2 getDelta() const { return _location - _previousLocation; }

    /// Records a move to `location`.
    void moveTo(const Vec2& location);

  private:
    int _id = 0;
    Vec2 _location;
    Vec2 _previousLocation;
    Vec2 _startLocation;
};

}  // namespace engine
