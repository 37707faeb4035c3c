#pragma once

#include <cairo.h>

#include <functional>
#include <vector>

#include "Colour.h"

/// A picture being drawn: a cairo image surface and its context, transparent at first. The
/// context's user space is pixels with the origin top-left and y down, as cairo has it.
class Canvas {
  public:
    /// A transparent picture of `width` × `height` pixels.
    Canvas(int width, int height);
    ~Canvas();
    /// Pictures move (the moved-from one is left empty) but are never copied.
    Canvas(Canvas&& other) noexcept;
    /// Takes `other`'s picture, dropping this one's.
    Canvas& operator=(Canvas&& other) noexcept;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    /// The drawing context.
    cairo_t* cr() const { return _cr; }
    /// The surface, for use as a pattern source.
    cairo_surface_t* surface() const { return _surface; }
    /// Width in pixels.
    int width() const { return _width; }
    /// Height in pixels.
    int height() const { return _height; }

    /// The pixels as 8-bit RGBA with straight alpha, top row first.
    std::vector<unsigned char> rgba() const;
    /// Replaces every pixel by `shade(x, y)` (pixel centres at x + 0.5, y + 0.5).
    void shadePixels(const std::function<Colour(int x, int y)>& shade);
    /// Blurs the picture (alpha included) with three box passes of `radius` pixels, which
    /// comes close to a Gaussian.
    void blur(int radius);
    /// Draws `source` with its top-left corner at (x, y), scaled by `scale`.
    void paint(const Canvas& source, double x, double y, double scale = 1,
               double opacity = 1) const;

  private:
    void release();

    int _width = 0;
    int _height = 0;
    cairo_surface_t* _surface = nullptr;
    cairo_t* _cr = nullptr;
};
