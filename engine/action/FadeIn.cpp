/*
 * Passes 255 to the inherited `init`; FadeTo does the rest.
 */
#include "engine/action/FadeIn.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
    return createAutoreleased<FadeIn>(duration, std::uint8_t{255});
}

}  // namespace engine
