/*
 * Passes 0 to the inherited `init`; FadeTo does the rest.
 */
#include "engine/action/FadeOut.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    return createAutoreleased<FadeOut>(duration, std::uint8_t{0});
}

}  // namespace engine
