#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

/// The loading screen: the title over the start background while the progress is read and
/// the images are preloaded (`CallBack::showLoadFace` does the work and leads on).
class Loading : public engine::Layer {
  public:
    /// A new scene holding a loading layer, or null when the layer cannot be built.
    static engine::Scene* createScene();
    /// A new, autoreleased loading layer, or null.
    static Loading* create();
    /// Shows the pictures and hands the layer to `CallBack::showLoadFace`.
    bool init() override;
};
