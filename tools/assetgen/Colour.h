#pragma once

#include <cairo.h>

#include <cstdint>

/// A colour with straight alpha, each channel 0 to 1.
struct Colour {
    double r = 0, g = 0, b = 0, a = 1;

    /// The colour written as 0xRRGGBB, opaque.
    static constexpr Colour hex(std::uint32_t rgb, double alpha = 1) {
        return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0,
                alpha};
    }
    /// The colour from 8-bit channels, opaque.
    static constexpr Colour bytes(int red, int green, int blue) {
        return {red / 255.0, green / 255.0, blue / 255.0, 1};
    }

    /// This colour moved the fraction `t` of the way to `other` (alpha included).
    constexpr Colour mix(const Colour& other, double t) const {
        return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t,
                a + (other.a - a) * t};
    }
    /// Mixed towards white by `t`.
    constexpr Colour lighter(double t) const { return mix({1, 1, 1, a}, t); }
    /// Mixed towards black by `t`.
    constexpr Colour darker(double t) const { return mix({0, 0, 0, a}, t); }
    /// The same colour with another alpha.
    constexpr Colour alpha(double value) const { return {r, g, b, value}; }

    /// Makes this the source of `cr`.
    void use(cairo_t* cr) const { cairo_set_source_rgba(cr, r, g, b, a); }
    /// Adds this colour as a stop of `pattern` at `offset`.
    void stop(cairo_pattern_t* pattern, double offset) const {
        cairo_pattern_add_color_stop_rgba(pattern, offset, r, g, b, a);
    }
};
