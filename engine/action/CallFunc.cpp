/*
 * Stores a function and calls it on every update, whatever the progress.
 */
#include "engine/action/CallFunc.h"

#include <utility>

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    return createAutoreleased<CallFunc>(std::move(function));
}

bool CallFunc::init(std::function<void()> function) {
    _function = std::move(function);
    return true;
}

void CallFunc::update(float) {
    // Calling an empty std::function would throw.
    if (_function) _function();
}

}  // namespace engine
