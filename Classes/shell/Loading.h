#pragma once

#include <string>
#include <vector>

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

/// The loading screen: the title over the start background while the progress is read and
/// the images are preloaded (`CallBack::showLoadFace` does the work and leads on).
class Loading : public engine::Layer {
  public:
    static constexpr const char* kBackground = "bg/start_bg.jpg";
    static constexpr const char* kTitle = "start/title.png";

    /// Every picture the loading screen shows, the indicator included: worth reading ahead
    /// while the window opens, since the screen is the first frame.
    static std::vector<std::string> getPictures();
    /// A new scene holding a loading layer, or null when the layer cannot be built.
    static engine::Scene* createScene();
    /// A new, autoreleased loading layer, or null.
    static Loading* create();
    /// Shows the pictures and hands the layer to `CallBack::showLoadFace`.
    bool init() override;
};
