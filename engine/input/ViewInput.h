#pragma once

#include <vector>

#include "engine/input/EventKeyboard.h"
#include "engine/math/Vec2.h"

namespace engine {

/// One report of a view to the event dispatcher, as the view made it: touches with their
/// finger ids and design points (pairs by index), a key going down or up, the free pointer's
/// move or a controller's left stick (one point each).
struct ViewInput {
    enum class Kind {
        TOUCHES_BEGIN,
        TOUCHES_MOVE,
        TOUCHES_END,
        TOUCHES_CANCEL,
        KEY,
        POINTER_MOVE,
        LEFT_STICK,
    };
    Kind kind = Kind::KEY;
    std::vector<int> ids;
    std::vector<Vec2> points;
    EventKeyboard::KeyCode key = EventKeyboard::KeyCode::KEY_NONE;
    bool pressed = false;
};

/// Hears every view input before the dispatcher handles it, and may keep it from the game:
/// a replay records what the dispatcher handled, and while one plays back the player's own
/// input is held back.
class ViewInputObserver {
  public:
    virtual ~ViewInputObserver() = default;
    /// Whether `input` is handled.
    virtual bool willHandle(const ViewInput& input) = 0;
    /// `input` has been handled (every listener has heard it).
    virtual void didHandle(const ViewInput& input) = 0;
};

}  // namespace engine
