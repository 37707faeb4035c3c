/*
 * Paints landscape pieces straight onto the caller's cairo context, each as one or more layers of
 * path, source and fill or stroke, so the order of the calls decides what covers what. The
 * scattered and irregular pieces draw their numbers from a local generator started from the seed,
 * so adding, removing or reordering a draw changes everything drawn after it. The functions share
 * no state except the context, on which they leave their last source and line width set. They add
 * to the current path, so it should be empty on entry.
 */
#include "art/Scenery.h"

#include <cmath>
#include <numbers>

#include "Noise.h"
#include "Paths.h"
#include "art/Palette.h"
#include "art/Style.h"

namespace scenery {

namespace {
constexpr double kPi = std::numbers::pi;
}

void skyBand(cairo_t* cr, double w, double y0, double y1, const Colour* colours, int count) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    // Four colours land at offsets 0, 1/3, 2/3 and 1. A single colour goes to offset 0, since the
    // division would otherwise be 0/0.
    for (int i = 0; i < count; ++i)
        colours[i].stop(g, count == 1 ? 0 : i / (count - 1.0));
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, y0, w, y1 - y0);
    cairo_fill(cr);
    // The context holds its own reference to the pattern; this only gives up ours.
    cairo_pattern_destroy(g);
}

void hills(cairo_t* cr, double w, double ridgeY, double amplitude, double bottom,
           std::uint32_t seed, const Colour& colour) {
    Noise noise(seed);
    double phase[3], freq[3];
    // Each wave crosses the width a random 1.0 to 2.2 times its number, so the third makes between
    // 3 and 6.6 full waves.
    for (int i = 0; i < 3; ++i) {
        phase[i] = noise.range(0, 2 * kPi);
        freq[i] = noise.range(1.0, 2.2) * (i + 1) / w * 2 * kPi;
    }
    // The weights add up to 1, so the ridge stays within `amplitude` of ridgeY: 300 with amplitude
    // 40 keeps it between 260 and 340.
    const auto ridge = [&](double x) {
        return ridgeY - amplitude * (0.55 * std::sin(x * freq[0] + phase[0]) +
                                     0.3 * std::sin(x * freq[1] + phase[1]) +
                                     0.15 * std::sin(x * freq[2] + phase[2]));
    };
    cairo_new_path(cr);
    cairo_move_to(cr, -10, bottom);
    // Sampling starts 10 units outside the left edge and its last point lies beyond w + 2, so the
    // sloping closing sides stay out of the picture.
    for (double x = -10; x <= w + 10; x += 8)
        cairo_line_to(cr, x, ridge(x));
    cairo_line_to(cr, w + 10, bottom);
    cairo_close_path(cr);
    style::fillVertical(cr, colour.lighter(0.08), colour.darker(0.25), ridgeY - amplitude, bottom);
    // The fill kept its path. Dropping it here leaves the rim on the ridge alone, not down the
    // sides and along the bottom.
    cairo_new_path(cr);
    for (double x = -10; x <= w + 10; x += 8) {
        // The exact comparison works because x still holds its starting value on the first round.
        if (x == -10) {
            cairo_move_to(cr, x, ridge(x) + 2);
        } else {
            cairo_line_to(cr, x, ridge(x) + 2);
        }
    }
    cairo_set_line_width(cr, 3);
    colour.lighter(0.3).alpha(0.6).use(cr);
    cairo_stroke(cr);
}

void bokeh(cairo_t* cr, double w, double y0, double y1, int count, std::uint32_t seed,
           const Colour& colour) {
    Noise noise(seed);
    for (int i = 0; i < count; ++i) {
        // Declarators are evaluated left to right, so x is always drawn before y; as arguments of
        // one call their order would be open.
        const double x = noise.range(0, w), y = noise.range(y0, y1);
        const double r = noise.range(18, 80);
        const double a = noise.range(0.05, 0.16);
        paths::circle(cr, x, y, r);
        colour.alpha(a).use(cr);
        cairo_fill_preserve(cr);
        colour.lighter(0.5).alpha(a * 1.2).use(cr);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

void stars(cairo_t* cr, double w, double y0, double y1, int count, std::uint32_t seed) {
    Noise noise(seed);
    for (int i = 0; i < count; ++i) {
        const double x = noise.range(0, w), y = noise.range(y0, y1);
        const double r = noise.range(0.8, 2.4);
        const double a = noise.range(0.35, 0.95);
        if (r > 2) {
            // The glow comes first because it discards the current path and sets its own source. A
            // star of r = 2.2 gets a glow of radius 11 and points 6.6 long.
            style::glow(cr, x, y, r * 5, Colour{1, 0.95, 0.8, a * 0.5});
            paths::star(cr, x, y, r * 3, r * 0.6, 4);
        } else {
            paths::circle(cr, x, y, r);
        }
        Colour{1, 0.97, 0.88, a}.use(cr);
        cairo_fill(cr);
    }
}

void leaves(cairo_t* cr, double x, double y, double size, double angle, std::uint32_t seed,
            const Colour& colour) {
    Noise noise(seed);
    const int count = 7;
    for (int i = 0; i < count; ++i) {
        const double a = angle + noise.range(-0.9, 0.9);
        const double len = size * noise.range(0.6, 1.0);
        cairo_save(cr);
        // Each leaf is drawn in its own frame, base at the origin and tip at (0, -len), so the
        // gradient and the vein turn with it. The restore at the end keeps the rotations from
        // adding up.
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, len * 0.35, -len * 0.3, len * 0.3, -len * 0.85, 0, -len);
        cairo_curve_to(cr, -len * 0.3, -len * 0.85, -len * 0.35, -len * 0.3, 0, 0);
        cairo_close_path(cr);
        const Colour shade = colour.mix(colour.lighter(0.25), noise.uniform());
        style::fillVertical(cr, shade, shade.darker(0.35), -len, 0);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -len * 0.1);
        cairo_line_to(cr, 0, -len * 0.85);
        shade.lighter(0.3).alpha(0.5).use(cr);
        cairo_set_line_width(cr, std::max(1.0, size * 0.02));
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

void lanternFlower(cairo_t* cr, double x, double y, double size, const Colour& glow) {
    // The stem is painted first so that the glow and the bloom cover its upper end.
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x - size * 0.3, y + size, x + size * 0.2, y + size * 1.6, x, y + size * 2.6);
    palette::kInk.alpha(0.8).use(cr);
    cairo_set_line_width(cr, std::max(1.5, size * 0.08));
    cairo_stroke(cr);
    style::glow(cr, x, y, size * 1.6, glow.alpha(0.5));
    paths::circle(cr, x, y, size * 0.42);
    glow.lighter(0.6).use(cr);
    cairo_fill(cr);
}

void vignette(cairo_t* cr, double w, double h, double strength) {
    // Half the diagonal puts full strength exactly in the corners: 800 × 600 gives r = 500, with
    // the middle left clear out to 225.
    const double r = std::hypot(w, h) / 2;
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, r * 0.45, w / 2, h / 2, r);
    palette::kPlaqueDeep.alpha(0).stop(g, 0);
    palette::kPlaqueDeep.alpha(strength).stop(g, 1);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

}  // namespace scenery
