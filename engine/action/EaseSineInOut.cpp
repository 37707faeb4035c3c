/*
 * Maps linear progress onto half a cosine wave for the ease base class.
 */
#include "engine/action/EaseSineInOut.h"

#include <cmath>
#include <numbers>

namespace engine {

EaseSineInOut* EaseSineInOut::create(ActionInterval* inner) {
    return createAutoreleased<EaseSineInOut>(inner);
}

float EaseSineInOut::ease(float t) const {
    // t = 0.25 gives about 0.146, t = 0.5 gives 0.5.
    return 0.5f * (1 - std::cos(std::numbers::pi_v<float> * t));
}

}  // namespace engine
