/*
 * Turns the progress of an interval action into a frame index and gives the sprite a frame only
 * when that index changes. startWithTarget resets the index and, if the animation asks for it,
 * holds the sprite's current frame, which stop puts back. A target that is not a sprite is left
 * alone.
 */
#include "engine/scene/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/action/ActionTiming.h"
#include "engine/scene/Sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    return createAutoreleased<Animate>(animation);
}

bool Animate::init(Animation* animation) {
    if (!animation) return false;
    _animation = animation;
    return initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Matches no index, so the first update sets a frame even when it is frame 0.
    _shownIndex = -1;
    auto* sprite = dynamic_cast<Sprite*>(target);
    _originalFrame =
        sprite && _animation->getRestoreOriginalFrame() ? sprite->getSpriteFrame() : nullptr;
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(_target);
    const auto& frames = _animation->getFrames();
    if (!sprite || frames.empty()) return;
    float delay = _animation->getDelayPerUnit();
    long units = static_cast<long>(frames.size() * _animation->getLoops());
    // Frame k starts at k x delay; the margin keeps 1/60 s steps on the frame grid.
    long unit =
        delay > 0 ? static_cast<long>(std::floor((t * getDuration() + kActionTimeEpsilon) / delay))
                  : units - 1;
    // At t = 1 the division gives one unit too many: 4 frames played twice reach unit 8, cut to 7,
    // which shows frame 3.
    unit = std::clamp(unit, 0L, units - 1);
    int index = static_cast<int>(unit % static_cast<long>(frames.size()));
    if (index == _shownIndex) return;
    _shownIndex = index;
    sprite->setSpriteFrame(frames[static_cast<std::size_t>(index)]);
}

void Animate::stop() {
    if (auto* sprite = dynamic_cast<Sprite*>(_target); sprite && _originalFrame) {
        sprite->setSpriteFrame(_originalFrame.get());
    }
    _originalFrame = nullptr;
    ActionInterval::stop();
}

}  // namespace engine
