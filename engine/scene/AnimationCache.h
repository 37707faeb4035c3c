#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/scene/Animation.h"

namespace engine {

/// Animations by name, built once (while loading) and played many times.
class AnimationCache {
  public:
    /// The process-wide cache.
    static AnimationCache& getInstance();

    /// Stores `animation` under `name`, replacing any animation of that name.
    void addAnimation(Animation* animation, const std::string& name);
    /// The animation of that name, or null.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void removeAllAnimations();

  private:
    AnimationCache() = default;

    std::unordered_map<std::string, RefPtr<Animation>> _animations;
};

}  // namespace engine
