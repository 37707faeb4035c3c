/*
 * Builds a custom event, moving the name in to spare a copy.
 */
#include "engine/input/EventCustom.h"

#include <utility>

namespace engine {

EventCustom::EventCustom(std::string name, void* userData)
    : Event(Type::CUSTOM), _name(std::move(name)), _userData(userData) {}

}  // namespace engine
