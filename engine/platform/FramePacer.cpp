/*
 * Turns wall-clock time into whole logic steps of the director and carries the remainder over to
 * the next call.
 */
#include "engine/platform/FramePacer.h"

#include <algorithm>

#include "engine/platform/Director.h"

namespace engine {

FramePacer::FramePacer(const Director& director) : _pending(director.getAnimationInterval()) {}

int FramePacer::advance(Director& director, double elapsed, std::uint64_t maxFrames) {
    const double step = director.getAnimationInterval();
    // With a step of 1/60 s, a stall of one second leaves 5/60 s here; the rest is dropped.
    _pending = std::min(_pending + elapsed, step * kMaxCatchUpSteps);
    int steps = 0;
    while (_pending >= step && steps < kMaxCatchUpSteps && !director.isEnded()) {
        director.stepLogic();
        _pending -= step;
        ++steps;
        if (maxFrames && director.getTotalFrames() >= maxFrames) break;
    }
    if (steps > 0) director.drawFrame();
    return steps;
}

}  // namespace engine
