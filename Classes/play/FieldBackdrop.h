#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Size.h"
#include "engine/render/Quad.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

class PathPicture;

/// The play screen's background picture. Background and path picture never change during a
/// level, so when the level opens both are drawn once into a picture of the screen, and
/// each frame that picture is copied instead of drawing the two. That is one opaque copy
/// instead of a full screen blended over another, which is most of a frame for a software
/// renderer. Where something the field draws between them (the emplacements, the cannon, a
/// danger mark) reaches a visible tile of the path picture, those tiles are drawn apart in
/// their order; a frame in which either picture moved or the screen changed size draws both
/// as usual. The pixels are the same every way.
class FieldBackdrop : public engine::Sprite {
  public:
    /// The picture `filename`, or an empty sprite when it cannot be read.
    static FieldBackdrop* createOrEmpty(const std::string& filename);

    /// Draws this background with `path` over it into the stand-in picture, as the frame
    /// walk from `root` places them now (root: the node the frames walk from, or one that
    /// sits where that node's frames put it). Without GL there is none; on a new GL context
    /// it must be composed again (GL alone holds it).
    void compose(engine::Node& root, PathPicture& path);
    /// Whether there is a stand-in picture.
    bool isComposed() const { return _composite.get() != nullptr; }
    /// Forgets the stand-in: both pictures are drawn from now on.
    void dropStandIn() { _composite = nullptr; }

    void draw(engine::Renderer& renderer, const engine::AffineTransform& world) override;

  private:
    /// How a frame shows the two pictures.
    enum class Showing {
        Apart,     ///< both drawn as usual
        StandIn,   ///< the stand-in alone
        WithHoles  ///< the stand-in but for the path tiles something reaches, drawn apart
    };
    Showing choose(engine::Renderer& renderer, const engine::AffineTransform& world);
    /// Adds the path picture's covered tiles that a box drawn in world space reaches.
    void noteReachedTiles(const engine::Rect& box);
    /// Tile `index` of the path picture in world space, and in its texels (rows from the top).
    engine::Rect tileInWorld(int index) const;
    engine::Rect tileInTexels(int index) const;
    /// The stand-in around the reached tiles, and the background in them.
    void drawWithHoles(engine::Renderer& renderer);

    engine::RefPtr<engine::Texture2D> _composite;
    engine::RefPtr<PathPicture> _path;
    engine::AffineTransform _world;
    engine::AffineTransform _pathWorld;
    engine::Size _framePixels;
    // Kept between frames to avoid allocation: boxes of what is drawn between the two, the
    // path tiles they reach (row by row, left to right), the quads drawn for them.
    std::vector<engine::Rect> _between;
    std::vector<int> _reached;
    std::vector<engine::Quad> _quads;
};

/// The path picture, which leaves a frame to the backdrop when told: it then draws only the
/// quads the backdrop left to it.
class PathPicture : public engine::Sprite {
  public:
    /// The picture `filename`, or an empty sprite when it cannot be read.
    static PathPicture* createOrEmpty(const std::string& filename);

    void draw(engine::Renderer& renderer, const engine::AffineTransform& world) override;

  private:
    friend class FieldBackdrop;
    // Set by the backdrop for the frame being drawn.
    bool _shownByBackdrop = false;
    std::vector<engine::Quad> _leftToDraw;
};
