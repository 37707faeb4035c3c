#pragma once

#include "engine/math/Rect.h"

namespace engine {

/// How the design resolution is fitted to the screen.
enum class ResolutionPolicy {
    /// The design height always fills the screen height; the visible width follows the
    /// screen's aspect ratio, nothing is distorted or cut at the top or bottom.
    FIXED_HEIGHT,
};

/// Where frames go: a window, an offscreen buffer, or nowhere (headless). Maps the screen's
/// pixels to design units.
class View {
  public:
    virtual ~View() = default;

    /// The size of the drawing surface in pixels.
    Size getFrameSize() const { return _frameSize; }
    /// Changes the surface size (a window resize) and recomputes the visible size.
    virtual void setFrameSize(float width, float height);

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    /// The design size after the policy: with a fixed height, (height * aspect, height).
    Size getDesignResolutionSize() const { return _visibleSize; }
    /// The part of the design area that is on screen, in design units.
    Size getVisibleSize() const { return _visibleSize; }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    /// Design units per pixel are 1 / getScale().
    float getScale() const { return _scale; }
    /// A pixel position (origin top-left, y down) in design units (origin bottom-left, y up).
    Vec2 screenToDesign(Vec2 pixel) const;

    /// Whether frames are drawn with GL.
    virtual bool hasGL() const = 0;
    /// Makes the view's GL context current (views with GL).
    virtual void makeCurrent() {}
    /// Shows the frame just drawn.
    virtual void swapBuffers() {}
    /// Delivers pending window and input events.
    virtual void pollEvents() {}
    /// Whether the view still wants frames (a closed window does not).
    virtual bool isOpen() const { return true; }

  protected:
    View() = default;

  private:
    void updateVisibleSize();

    Size _frameSize{720, 1280};
    Size _designSize{720, 1280};
    Size _visibleSize{720, 1280};
    float _scale = 1;
};

/// A view without any drawing: logic tests and the headless game. Textures still report
/// their true sizes from the image headers.
class HeadlessView : public View {
  public:
    /// A surface of `width` x `height` pixels.
    HeadlessView(float width = 720, float height = 1280) { setFrameSize(width, height); }
    bool hasGL() const override { return false; }
};

}  // namespace engine
