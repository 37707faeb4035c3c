/*
 * Changes the count held in the object itself, which deletes itself at zero.
 */
#include "engine/base/Ref.h"

#include <cassert>

#include "engine/base/AutoreleasePool.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    assert(_referenceCount > 0 && "retain of a deleted object");
    ++_referenceCount;
}

void Ref::release() {
    assert(_referenceCount > 0 && "release of a deleted object");
    // After the delete no member may be touched.
    if (--_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    // No retain here: the pool takes over an existing reference.
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

}  // namespace engine
