#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/render/Quad.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Node;
class Renderer;

/// Where a widget's picture comes from.
enum class TextureResType {
    /// An image file, found through the file search paths.
    LOCAL,
    /// A frame already in the sprite-frame cache.
    PLIST,
};

/// The picture a widget shows: a texture and the rectangle of it that is the picture.
class WidgetPicture {
  public:
    /// Loads `name`. An empty name clears the picture; one that cannot be found leaves the
    /// old picture (logged once per name). Returns whether the name was loaded.
    bool load(const std::string& name, TextureResType type);
    bool empty() const { return !_texture; }
    /// The picture's size in pixels (design units at scale 1).
    Size getSize() const { return _rect.size; }

    /// The quad showing the part `source` of the picture (pixels, origin top-left) at
    /// `dest` (the node's space) under `world`.
    Quad makeQuad(const AffineTransform& world, const Rect& source, const Rect& dest,
                  Color4B color) const;
    /// Draws `quads` (made by `makeQuad`) in one go with straight alpha.
    void draw(Renderer& renderer, const std::vector<Quad>& quads) const;
    /// Draws the whole picture stretched over `dest`, tinted by `node`'s displayed colour
    /// and opacity.
    void drawStretched(Renderer& renderer, const AffineTransform& world, const Rect& dest,
                       const Node& node) const;

  private:
    RefPtr<Texture2D> _texture;
    /// In texture pixels, origin top-left.
    Rect _rect;
};

}  // namespace engine
