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
///
/// The visible size is worked out once, when the design resolution is set (at launch), from
/// the surface's aspect then: screens are laid out for it when they are built. A surface
/// that changes size later shows that same frame scaled to fit and centred (the viewport),
/// with bars where the aspects differ.
class View {
  public:
    virtual ~View() = default;

    /// The size of the drawing surface in pixels.
    Size getFrameSize() const { return _frameSize; }
    /// Changes the surface size (a window resize) and fits the viewport to it; the visible
    /// size follows only until the design resolution is set.
    virtual void setFrameSize(float width, float height);

    /// Keeps the visible width between `narrowest` and `widest` (width / height) whatever the
    /// surface's aspect: a surface beyond the limits gets bars. Call before
    /// setDesignResolutionSize. Without it every aspect is taken as it is.
    void setVisibleAspectLimits(float narrowest, float widest);
    /// Makes the visible width `width` design units whatever the surface's aspect (0: from
    /// the aspect, within the limits): a replay plays on the frame it was recorded on. Call
    /// before setDesignResolutionSize.
    void setFixedVisibleWidth(float width) { _fixedWidth = width; }
    /// Sets the design size and fixes the visible size from the surface's aspect now.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    /// The design size after the policy: with a fixed height, (height * aspect, height).
    Size getDesignResolutionSize() const { return _visibleSize; }
    /// The part of the design area that is on screen, in design units.
    Size getVisibleSize() const { return _visibleSize; }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    /// Pixels per design unit inside the viewport.
    float getScale() const { return _scale; }
    /// Where the visible frame is drawn on the surface, in whole pixels, origin bottom-left
    /// (as GL counts them).
    Rect getViewport() const { return _viewport; }
    /// A pixel position (origin top-left, y down) in design units (origin bottom-left, y up),
    /// through the viewport. Every pointer and touch position goes through here.
    Vec2 screenToDesign(Vec2 pixel) const;
    /// The opposite: where a design point is drawn, in pixels from the top-left.
    Vec2 designToScreen(Vec2 design) const;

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
    void updateViewport();

    Size _frameSize{720, 1280};
    Size _designSize{720, 1280};
    Size _visibleSize{720, 1280};
    Rect _viewport{0, 0, 720, 1280};
    float _scale = 1;
    float _narrowest = 0;
    float _widest = 0;
    float _fixedWidth = 0;
    bool _designSet = false;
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
