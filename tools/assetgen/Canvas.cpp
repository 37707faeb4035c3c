/*
 * Holds a picture as a cairo image surface with one context on it, changed either by cairo drawing
 * calls or by direct access to the pixel words. Those words are premultiplied, so rgba() divides
 * alpha out, shadePixels() multiplies it in and blur() averages them as they stand. Direct access
 * needs cairo_surface_flush() before it and, after a write, cairo_surface_mark_dirty(), or cairo
 * may work from stale pixels.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

// The header declares _surface before _cr, and initialisers run in that order; _cr is created on
// the surface, so the order must stay.
Canvas::Canvas(int width, int height)
    : _width(width),
      _height(height),
      _surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      _cr(cairo_create(_surface)) {}

Canvas::~Canvas() {
    release();
}

// Nulling the source's pointers leaves its release() nothing to destroy, so surface and context
// keep a single owner.
Canvas::Canvas(Canvas&& other) noexcept
    : _width(std::exchange(other._width, 0)),
      _height(std::exchange(other._height, 0)),
      _surface(std::exchange(other._surface, nullptr)),
      _cr(std::exchange(other._cr, nullptr)) {}

Canvas& Canvas::operator=(Canvas&& other) noexcept {
    // Without this check, self-assignment would destroy the picture before moving it.
    if (this != &other) {
        release();
        _width = std::exchange(other._width, 0);
        _height = std::exchange(other._height, 0);
        _surface = std::exchange(other._surface, nullptr);
        _cr = std::exchange(other._cr, nullptr);
    }
    return *this;
}

void Canvas::release() {
    if (_cr) cairo_destroy(_cr);
    if (_surface) cairo_surface_destroy(_surface);
    _cr = nullptr;
    _surface = nullptr;
}

std::vector<unsigned char> Canvas::rgba() const {
    cairo_surface_flush(_surface);
    const unsigned char* data = cairo_image_surface_get_data(_surface);
    const int stride = cairo_image_surface_get_stride(_surface);
    std::vector<unsigned char> out(static_cast<size_t>(_width) * _height * 4);
    for (int y = 0; y < _height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < _width; ++x) {
            // cairo keeps premultiplied native-endian ARGB words.
            const std::uint32_t p = row[x];
            const unsigned a = p >> 24;
            unsigned char* o = &out[(static_cast<size_t>(y) * _width + x) * 4];
            // Undoes the premultiplication, rounded to nearest: at alpha 128 a stored 64 gives (64
            // * 255 + 64) / 128 = 128. Alpha 0 gives 0 instead of dividing by zero, and the cap
            // stops a channel stored larger than its alpha from wrapping.
            const auto straight = [a](unsigned c) {
                return static_cast<unsigned char>(a == 0 ? 0
                                                         : std::min(255u, (c * 255 + a / 2) / a));
            };
            o[0] = straight((p >> 16) & 0xff);
            o[1] = straight((p >> 8) & 0xff);
            o[2] = straight(p & 0xff);
            o[3] = static_cast<unsigned char>(a);
        }
    }
    return out;
}

void Canvas::shadePixels(const std::function<Colour(int x, int y)>& shade) {
    cairo_surface_flush(_surface);
    unsigned char* data = cairo_image_surface_get_data(_surface);
    const int stride = cairo_image_surface_get_stride(_surface);
    const auto byte = [](double v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
    };
    for (int y = 0; y < _height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < _width; ++x) {
            const Colour c = shade(x, y);
            const double a = std::clamp(c.a, 0.0, 1.0);
            // Clamping before multiplying keeps each channel at or below alpha, as premultiplied
            // pixels require: 2.0 at alpha 0.5 is stored as 128, the same as alpha.
            const auto channel = [&](double v) { return byte(std::clamp(v, 0.0, 1.0) * a); };
            row[x] = byte(a) << 24 | channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
        }
    }
    cairo_surface_mark_dirty(_surface);
}

void Canvas::paint(const Canvas& source, double x, double y, double scale, double opacity) const {
    cairo_save(_cr);
    // Translating before scaling leaves (x, y) unscaled: with x = 100 and scale 0.25, source
    // column 40 lands at 110.
    cairo_translate(_cr, x, y);
    cairo_scale(_cr, scale, scale);
    cairo_set_source_surface(_cr, source.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(_cr), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(_cr, opacity);
    cairo_restore(_cr);
}

namespace {

// One box pass over `count` premultiplied pixels `step` words apart, in place.
void boxPass(std::uint32_t* line, int count, int step, int radius,
             std::vector<std::uint32_t>& tmp) {
    // The results overwrite `line`, so the sums read from this copy of the original pixels.
    tmp.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        tmp[static_cast<size_t>(i)] = line[i * step];
    const int window = 2 * radius + 1;
    int sum[4] = {0, 0, 0, 0};
    const auto at = [&](int i) { return tmp[static_cast<size_t>(std::clamp(i, 0, count - 1))]; };
    // Pixels beyond the ends count as transparent, so ink fades out towards a border.
    const auto edgeless = [&](int i) -> std::uint32_t { return i < 0 || i >= count ? 0 : at(i); };
    for (int i = -radius; i <= radius; ++i) {
        const std::uint32_t p = edgeless(i);
        for (int c = 0; c < 4; ++c)
            sum[c] += static_cast<int>((p >> (8 * c)) & 0xff);
    }
    // The window slides by adding one pixel and dropping one, so the cost per pixel does not grow
    // with the radius. With radius 1 a lone 255 becomes (255 + 1) / 3 = 85 on itself and both
    // neighbours. A sum is at most 255 * window, so no channel spills into the next byte.
    for (int i = 0; i < count; ++i) {
        std::uint32_t out = 0;
        for (int c = 0; c < 4; ++c) {
            out |= static_cast<std::uint32_t>((sum[c] + window / 2) / window) << (8 * c);
        }
        line[i * step] = out;
        const std::uint32_t leaving = edgeless(i - radius), entering = edgeless(i + radius + 1);
        for (int c = 0; c < 4; ++c) {
            sum[c] += static_cast<int>((entering >> (8 * c)) & 0xff) -
                      static_cast<int>((leaving >> (8 * c)) & 0xff);
        }
    }
}

}  // namespace

void Canvas::blur(int radius) {
    if (radius <= 0) return;
    cairo_surface_flush(_surface);
    auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(_surface));
    const int stride = cairo_image_surface_get_stride(_surface) / 4;
    std::vector<std::uint32_t> tmp;
    // Three passes carry ink up to 3 * radius pixels; whatever would cross the border is lost.
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < _height; ++y)
            boxPass(data + y * stride, _width, 1, radius, tmp);
        for (int x = 0; x < _width; ++x)
            boxPass(data + x, _height, stride, radius, tmp);
    }
    cairo_surface_mark_dirty(_surface);
}
