/*
 * Maps names to counted references, so an animation handed out as a bare pointer may die once its
 * entry is replaced or removed, unless held elsewhere.
 */
#include "engine/scene/AnimationCache.h"

namespace engine {

AnimationCache& AnimationCache::getInstance() {
    static AnimationCache cache;
    return cache;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    // Null is ignored: an entry already under that name stays.
    if (animation) _animations[name] = animation;
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    // A lookup with find adds no empty entry for an unknown name.
    auto it = _animations.find(name);
    return it == _animations.end() ? nullptr : it->second.get();
}

void AnimationCache::removeAnimation(const std::string& name) {
    _animations.erase(name);
}

void AnimationCache::removeAllAnimations() {
    _animations.clear();
}

}  // namespace engine
