#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Size.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

class PathPicture;

/// The play screen's background picture. Background and path picture never change during a
/// level, so when the level opens both are drawn once into a picture of the screen, and
/// each frame that picture is copied instead of drawing the two. That is one opaque copy
/// instead of a full screen blended over another, which is most of a frame for a software
/// renderer. A frame in which something the field draws between them (the emplacements,
/// the cannon, a danger mark) reaches a visible part of the path picture, or in which
/// either moved or the screen changed size, draws both as usual: the pixels are the same
/// either way.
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
    /// Whether this frame may show the stand-in in place of both pictures.
    bool standInHolds(engine::Renderer& renderer, const engine::AffineTransform& world);
    /// Whether a drawn box in world space reaches a covered tile of the path picture.
    bool reachesPath(const engine::Rect& box, const engine::AffineTransform& pathWorld) const;

    engine::RefPtr<engine::Texture2D> _composite;
    engine::RefPtr<PathPicture> _path;
    engine::AffineTransform _world;
    engine::AffineTransform _pathWorld;
    engine::Size _framePixels;
    // Boxes of what is drawn between the two, kept between frames to avoid allocation.
    std::vector<engine::Rect> _between;
};

/// The path picture, which leaves a frame to the backdrop's stand-in when told.
class PathPicture : public engine::Sprite {
  public:
    /// The picture `filename`, or an empty sprite when it cannot be read.
    static PathPicture* createOrEmpty(const std::string& filename);

    void draw(engine::Renderer& renderer, const engine::AffineTransform& world) override;

  private:
    friend class FieldBackdrop;
    // Set by the backdrop for the frame being drawn.
    bool _shownByBackdrop = false;
};
