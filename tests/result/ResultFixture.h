#pragma once

#include <string>
#include <vector>

#include "engine/ui/ImageView.h"
#include "menus/GameOver.h"
#include "support/MenuFixture.h"

namespace engine {
class Label;
class Scene;
}  // namespace engine

class PlayScene;

/// A level just ended: the progress read and the images preloaded, a running scene holding a
/// play layer, and the result panel put on top of it the way the play scene does it.
class ResultFixture : public MenuFixture {
  protected:
    ResultFixture();

    /// Stores `stars` and `score` as the saved result of `level`.
    static void storeResult(int level, int stars, int score);
    /// Ends `level` with `score` over `progressTotal` balls (lost when `lost`) and adds the
    /// result panel to the scene.
    GameOver* finish(int level, int score, int progressTotal, bool lost = false);
    /// Steps until the panel has arrived and its rows are up; false if they never come.
    bool stepUntilRows();

    /// The panel's children of type `T`, in the panel's order.
    template <class T>
    std::vector<T*> panelChildren() const;
    /// The label on the panel that shows `text`, or null.
    engine::Label* rowLabel(const std::string& text) const;
    /// The world point of the button at `x` on the panel's button row.
    engine::Vec2 buttonPoint(float x) const;

    engine::Scene* scene = nullptr;
    PlayScene* play = nullptr;
    GameOver* panel = nullptr;
};

template <class T>
std::vector<T*> ResultFixture::panelChildren() const {
    std::vector<T*> found;
    for (engine::Node* child : panel->getPanel()->getChildren())
        if (auto* typed = dynamic_cast<T*>(child)) found.push_back(typed);
    return found;
}
