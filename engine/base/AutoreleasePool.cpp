#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {

AutoreleasePool& AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::addObject(Ref* object) {
    _objects.push_back(object);
}

void AutoreleasePool::clear() {
    // A release may delete an object whose destructor autoreleases others; swap out the
    // list so those land in a fresh one, and go on until nothing is left.
    while (!_objects.empty()) {
        std::vector<Ref*> draining;
        draining.swap(_objects);
        for (Ref* object : draining)
            object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

}  // namespace engine
