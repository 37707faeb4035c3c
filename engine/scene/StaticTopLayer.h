#pragma once

#include <vector>

#include "engine/render/Quad.h"
#include "engine/scene/Sprite.h"

namespace engine {

/// The top picture of a `StaticLayers` pair, which leaves a frame to the picture below when
/// told: it then draws only the quads left to it.
class StaticTopLayer : public Sprite {
  public:
    /// The picture `filename`, or an empty sprite when it cannot be read.
    static StaticTopLayer* createOrEmpty(const std::string& filename);

    void draw(Renderer& renderer, const AffineTransform& world) override;

  private:
    friend class StaticLayers;
    // Set by the picture below for the frame being drawn.
    bool _shownBelow = false;
    std::vector<Quad> _leftToDraw;
};

}  // namespace engine
