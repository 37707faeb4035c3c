#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Layer.h"

namespace engine {

/// A layer filled with one colour (its alpha is the layer's opacity).
class LayerColor : public Layer {
  public:
    /// A layer of `color` covering the visible area.
    static LayerColor* create(const Color4B& color);
    /// A layer of `color` with the given size.
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init(const Color4B& color, float width, float height);
    bool init(const Color4B& color);

    void draw(Renderer& renderer, const AffineTransform& transform) override;
};

}  // namespace engine
