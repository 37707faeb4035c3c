#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Size.h"
#include "engine/render/FrameFacts.h"
#include "engine/render/Quad.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

namespace engine {

class StaticTopLayer;

/// A cache for two pictures that never change while a screen is up: this one at the bottom
/// and a `StaticTopLayer` over it (a background and the picture drawn on it). Once composed,
/// both are drawn into a picture of the screen, and each frame that picture is copied
/// instead of drawing the two: one opaque copy instead of a full screen blended over
/// another, which is most of a frame for a software renderer. Where something drawn between
/// them reaches a visible tile of the top picture, those tiles are drawn apart in their
/// order; a frame in which either picture moved or the screen changed size draws both as
/// usual. The pixels are the same every way.
class StaticLayers : public Sprite {
  public:
    /// The picture `filename`, or an empty sprite when it cannot be read.
    static StaticLayers* createOrEmpty(const std::string& filename);

    /// Draws this picture with `top` over it into the stand-in picture with `renderer`, as
    /// the frame walk from `root` places them now (root: the node the frames walk from, or
    /// one that sits where that node's frames put it). Without a renderer (no GL) there is
    /// none; on a new GL context it must be composed again (GL alone holds it).
    void compose(Renderer* renderer, Node& root, StaticTopLayer& top);
    /// Whether there is a stand-in picture.
    bool isComposed() const { return _composite.get() != nullptr; }
    /// Forgets the stand-in: both pictures are drawn from now on.
    void dropStandIn() { _composite = nullptr; }

    void draw(Renderer& renderer, const AffineTransform& world) override;

  private:
    /// How a frame shows the two pictures.
    enum class Showing {
        Apart,     ///< both drawn as usual
        StandIn,   ///< the stand-in alone
        WithHoles  ///< the stand-in but for the top tiles something reaches, drawn apart
    };
    Showing choose(Renderer& renderer, const AffineTransform& world);
    /// Adds the top picture's covered tiles that a box drawn in world space reaches.
    void noteReachedTiles(const Rect& box);
    /// Tile `index` of the top picture in world space, and in its texels (rows from the top).
    Rect tileInWorld(int index) const;
    Rect tileInTexels(int index) const;
    /// The stand-in around the reached tiles, and this picture in them.
    void drawWithHoles(Renderer& renderer);
    void drawStandInAroundHoles(Renderer& renderer);
    void drawInHoles(Renderer& renderer);

    RefPtr<Texture2D> _composite;
    RefPtr<StaticTopLayer> _top;
    AffineTransform _world;
    AffineTransform _topWorld;
    Size _framePixels;
    // The facts of the frame being drawn.
    FrameFacts _frame;
    // Kept between frames to avoid allocation: boxes of what is drawn between the two, the
    // top tiles they reach (row by row, left to right), the quads drawn for them.
    std::vector<Rect> _between;
    std::vector<int> _reached;
    std::vector<Quad> _quads;
};

}  // namespace engine
