#include "engine/action/RemoveSelf.h"

#include "engine/scene/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create() {
    return createAutoreleased<RemoveSelf>();
}

void RemoveSelf::update(float) {
    // The action manager keeps the node alive until its step is over.
    if (_target) _target->removeFromParentAndCleanup(true);
}

}  // namespace engine
