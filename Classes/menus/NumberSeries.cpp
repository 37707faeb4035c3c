/*
 * Loads ten consecutively numbered frames so that a digit's value is its index in the list.
 */
#include "NumberSeries.h"

#include <cstdio>

#include "engine/scene/SpriteFrameCache.h"

NumberSeries* NumberSeries::create() {
    return engine::createAutoreleased<NumberSeries>();
}

NumberSeries::~NumberSeries() = default;

bool NumberSeries::init() {
    _frames.reserve(10);
    return true;
}

void NumberSeries::loadNumber(const char* framePattern, int first) {
    auto& cache = engine::SpriteFrameCache::getInstance();
    for (int i = first; i <= first + 9; ++i) {
        char name[128];
        std::snprintf(name, sizeof name, framePattern, i);
        // A missing frame is stored too: skipping it would shift each later digit down one place.
        _frames.emplace_back(cache.requireSpriteFrame(name));
    }
}

engine::SpriteFrame* NumberSeries::at(int index) const {
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (index < 0 || static_cast<std::size_t>(index) >= _frames.size()) return nullptr;
    return _frames[static_cast<std::size_t>(index)].get();
}
