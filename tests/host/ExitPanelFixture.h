#pragma once

#include <vector>

#include "ToolFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "support/AssetFolder.h"

/// A running scene, with the exit panel's pictures as plain files: "icon.png" (100 x 80)
/// and "circle.png" (60 x 40).
class ExitPanelFixture : public ToolFixture {
  protected:
    static constexpr float kIconHeight = 80;
    static constexpr float kSpinnerHeight = 40;

    ExitPanelFixture() {
        auto grey = [](int, int) { return engine::Color4B{128, 128, 128, 255}; };
        assets.writePng("icon.png", 100, static_cast<int>(kIconHeight), grey);
        assets.writePng("circle.png", 60, static_cast<int>(kSpinnerHeight), grey);
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene.get());
    }

    /// The children of the scene that belong to the exit panel (global z-order 10000).
    std::vector<engine::Node*> panelNodes() const {
        std::vector<engine::Node*> nodes;
        for (engine::Node* child : scene->getChildren())
            if (child->getGlobalZOrder() == 10000) nodes.push_back(child);
        return nodes;
    }

    AssetFolder assets;
    engine::RefPtr<engine::Scene> scene;
};
