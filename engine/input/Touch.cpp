/*
 * Creates touches and records their moves, keeping one step of history.
 */
#include "engine/input/Touch.h"

namespace engine {

Touch* Touch::create(int id, const Vec2& location) {
    return createAutoreleased<Touch>(id, location);
}

bool Touch::init(int id, const Vec2& location) {
    _id = id;
    _location = _previousLocation = _startLocation = location;
    return true;
}

void Touch::moveTo(const Vec2& location) {
    // Saved before the overwrite: a move from x 10 to 14 gives a delta of 4.
    _previousLocation = _location;
    _location = location;
}

}  // namespace engine
