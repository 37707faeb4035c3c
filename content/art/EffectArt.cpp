// Effects are light: glows, rays and sparks that the game scales up and fades out.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "Canvas.h"
#include "Lettering.h"
#include "Noise.h"
#include "Paths.h"
#include "Studio.h"
#include "art/ArtRecipes.h"
#include "art/Palette.h"
#include "art/Style.h"

namespace art {
namespace {

constexpr double kPi = std::numbers::pi;

// Fills count thin triangles spread evenly round (cx, cy). Angles run clockwise from straight up,
// because x takes the sine and y the negated cosine while y grows downwards. The base sits at
// inner and the tip at outer; width is half the base, so a width of 3 gives a base 6 wide. With a
// count of 1 the ray points exactly along turn, which is how colourful() places its rays.
void rays(cairo_t* cr, double cx, double cy, int count, double inner, double outer, double width,
          double turn, const Colour& colour) {
    for (int i = 0; i < count; ++i) {
        const double a = turn + i * 2 * kPi / count;
        const double s = std::sin(a), c = std::cos(a);
        cairo_new_path(cr);
        cairo_move_to(cr, cx + inner * s - width * c, cy - inner * c - width * s);
        cairo_line_to(cr, cx + outer * s, cy - outer * c);
        cairo_line_to(cr, cx + inner * s + width * c, cy - inner * c + width * s);
        cairo_close_path(cr);
        // Each ray is filled on its own, so where see-through rays overlap near the centre the
        // colour builds up.
        colour.use(cr);
        cairo_fill(cr);
    }
}

// The inner radius is only 0.28 of the outer one, which pinches the four-pointed star into a
// glint.
void sparkle(cairo_t* cr, double x, double y, double r, const Colour& colour) {
    paths::star(cr, x, y, r, r * 0.28, 4);
    colour.use(cr);
    cairo_fill(cr);
}

// The ball burst, four frames of 60 × 60: a flash, then a ring of sparks flying out.
Canvas burst(int frame) {
    Canvas c(60, 60);
    cairo_t* cr = c.cr();
    // Frames count from 1 to 4, so t is 0, 1/3, 2/3 and 1, and fade falls through 1, 0.75, 0.5 and
    // 0.25. A frame number from 0 would make t negative and start the burst too small.
    const double t = (frame - 1) / 3.0;  // 0 to 1 over the animation
    const double fade = 1 - t * 0.75;
    style::glow(cr, 30, 30, 16 + 12 * t, Colour{1, 0.9, 0.6, (frame == 1 ? 0.9 : 0.5) * fade});
    if (frame == 1) {
        // The rays start 4 from the centre, so the white disc of radius 9 drawn next covers their
        // bases and only the points stick out. The turn of 0.2 keeps them from lining up with the
        // sparks, which stand at exact eighths of a circle in this frame.
        rays(cr, 30, 30, 8, 4, 24, 3, 0.2, Colour{1, 1, 1, 0.9});
        paths::circle(cr, 30, 30, 9);
        Colour{1, 1, 1, 1}.use(cr);
        cairo_fill(cr);
    } else {
        // cairo_arc draws a line from the current point if there is one, so the path is emptied
        // before the ring.
        cairo_new_path(cr);
        // Over frames 2 to 4 the ring grows through radii 16, 22 and 28 while its line thins
        // through 5.2, 3.2 and 1.2. Taking t from 1.2 rather than 1 keeps the last ring visible,
        // and its outer edge at 28.6 still fits the half width of 30.
        cairo_arc(cr, 30, 30, 10 + 18 * t, 0, 2 * kPi);
        cairo_set_line_width(cr, 6 * (1.2 - t));
        palette::kGold.lighter(0.6).alpha(fade).use(cr);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 8; ++i) {
        // The sparks turn by half a radian in all while they fly from 12 to 27 out and shrink from
        // 7.5 to 4.5. Their opacity is capped because fade * 1.2 passes 1 in the first frame;
        // after that it is 0.9, 0.6 and 0.3.
        const double a = i * kPi / 4 + t * 0.5;
        const double d = 12 + 15 * t;
        sparkle(cr, 30 + d * std::sin(a), 30 - d * std::cos(a), 7.5 - 3 * t,
                Colour{1, 1, 0.92, std::min(1.0, fade * 1.2)});
    }
    return c;
}

// A jagged bolt from (x0, y0) to (x1, y1), drawn as glow, colour and white core.
void bolt(cairo_t* cr, Noise& noise, double x0, double y0, double x1, double y1) {
    const int steps = 7;
    // The corners are worked out once and kept, so that all three strokes below follow the same
    // zigzag.
    double xs[steps + 1], ys[steps + 1];
    // (nx, ny) is the bolt's direction turned by a right angle and has the bolt's own length;
    // dividing by len makes it a unit vector. The two ends must differ, or len is zero and the
    // corners are not numbers.
    const double nx = -(y1 - y0), ny = x1 - x0, len = std::hypot(nx, ny);
    for (int i = 0; i <= steps; ++i) {
        const double f = static_cast<double>(i) / steps;
        // The first and last corners stay on the line, so the bolt begins and ends exactly where
        // the caller asked. The six between shift sideways by up to 18% of the length, about 16
        // for a bolt 90 long.
        const double off = (i == 0 || i == steps) ? 0 : noise.range(-0.18, 0.18) * len;
        xs[i] = x0 + (x1 - x0) * f + nx / len * off;
        ys[i] = y0 + (y1 - y0) * f + ny / len * off;
    }
    // Widest first: each narrower, brighter stroke leaves the edges of the one before showing.
    const struct {
        double width;
        Colour colour;
    } layers[] = {
        {9, Colour::hex(0x3fd0ff, 0.35)}, {4.5, Colour::hex(0x8fe8ff)}, {1.8, Colour{1, 1, 1, 1}}};
    for (const auto& layer : layers) {
        cairo_new_path(cr);
        cairo_move_to(cr, xs[0], ys[0]);
        for (int i = 1; i <= steps; ++i)
            cairo_line_to(cr, xs[i], ys[i]);
        cairo_set_line_width(cr, layer.width);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        layer.colour.use(cr);
        cairo_stroke(cr);
    }
}

Canvas lighting() {
    Canvas c(200, 200);
    cairo_t* cr = c.cr();
    style::glow(cr, 100, 100, 98, Colour::hex(0x7fe0ff, 0.8));
    Noise noise(11);
    for (int i = 0; i < 9; ++i) {
        // The bolts stand 40 degrees apart and each may swing about 11 degrees either way, so
        // neighbours keep at least 17 degrees between their directions. The bolts share one noise
        // stream with these draws, so changing the number of corners in bolt() also changes the
        // bolts after the first.
        const double a = i * 2 * kPi / 9 + noise.range(-0.2, 0.2);
        const double r = noise.range(70, 94);
        bolt(cr, noise, 100, 100, 100 + r * std::sin(a), 100 - r * std::cos(a));
    }
    // This white glow comes last to hide the point where all the bolts start.
    style::glow(cr, 100, 100, 34, Colour{1, 1, 1, 1});
    return c;
}

Canvas bomb() {
    Canvas c(200, 200);
    cairo_t* cr = c.cr();
    // The puffs and the fireball's corners draw from this one stream in turn, so adding a puff
    // reshapes the fireball too.
    Noise noise(23);
    // Smoke puffs round the edge, then the fireball.
    for (int i = 0; i < 12; ++i) {
        const double a = i * 2 * kPi / 12 + noise.range(-0.15, 0.15);
        const double d = noise.range(62, 74);
        style::glow(cr, 100 + d * std::sin(a), 100 - d * std::cos(a), noise.range(22, 30),
                    Colour::hex(0x5b4a6e, 0.7));
    }
    cairo_new_path(cr);
    for (int i = 0; i < 24; ++i) {
        const double a = i * kPi / 12;
        // Even corners are tips and odd ones are notches, which gives 12 spikes. The two ranges do
        // not meet (the deepest tip is 78, the shallowest notch 54), so the outline stays spiky
        // whatever the noise gives.
        const double r = i % 2 == 0 ? noise.range(78, 92) : noise.range(44, 54);
        const double x = 100 + r * std::sin(a), y = 100 - r * std::cos(a);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
    // The gradient ends at 92, the longest a spike can be, so only the longest tips reach the dark
    // red; a tip at 78 stops at about 0.85 of the way.
    cairo_pattern_t* g = cairo_pattern_create_radial(100, 100, 0, 100, 100, 92);
    Colour::hex(0xffffe0).stop(g, 0);
    Colour::hex(0xffd23c).stop(g, 0.3);
    Colour::hex(0xff7a1a).stop(g, 0.65);
    Colour::hex(0xd2331f, 0.9).stop(g, 1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this only gives up the one from its
    // creation.
    cairo_pattern_destroy(g);
    style::glow(cr, 100, 100, 40, Colour{1, 1, 0.9, 0.9});
    return c;
}

Canvas freeze() {
    Canvas c(160, 160);
    cairo_t* cr = c.cr();
    style::glow(cr, 80, 80, 80, Colour::hex(0xc8f4ff, 0.75));
    // The whole snowflake is gathered as one path before any stroke. That keeps the see-through
    // blue even where arms and twigs cross, and lets both strokes use the same lines.
    cairo_new_path(cr);
    for (int i = 0; i < 6; ++i) {
        const double a = i * kPi / 3;
        const double s = std::sin(a), co = -std::cos(a);
        cairo_move_to(cr, 80, 80);
        cairo_line_to(cr, 80 + 62 * s, 80 + 62 * co);
        for (double d : {26.0, 44.0}) {
            // The twigs leave each arm at 26 and 44 from the centre, about 43 degrees to either
            // side, the outer pair shorter so that the flake tapers.
            const double bx = 80 + d * s, by = 80 + d * co, len = d < 30 ? 16 : 12;
            for (double side : {-1.0, 1.0}) {
                cairo_move_to(cr, bx, by);
                cairo_line_to(cr, bx + len * std::sin(a + side * 0.75),
                              by - len * std::cos(a + side * 0.75));
            }
        }
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Colour::hex(0x4fb8e8, 0.6).use(cr);
    cairo_set_line_width(cr, 9);
    // The path is kept for the white stroke that follows; at 4 wide over 9 it leaves a blue rim of
    // 2.5 on each side.
    cairo_stroke_preserve(cr);
    Colour{1, 1, 1, 0.95}.use(cr);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    paths::star(cr, 80, 80, 14, 7, 6);
    Colour{1, 1, 1, 1}.use(cr);
    cairo_fill(cr);
    return c;
}

Canvas colourful() {
    Canvas c(100, 100);
    cairo_t* cr = c.cr();
    for (int i = 0; i < 12; ++i) {
        // rays() takes one colour for all its rays, so it is called for one ray at a time. The six
        // colours go round twice, which gives opposite rays the same colour.
        rays(cr, 50, 50, 1, 6, 49, 7, i * kPi / 6, palette::kRainbow[i % 6].alpha(0.85));
    }
    style::glow(cr, 50, 50, 36, Colour{1, 1, 1, 0.95});
    return c;
}

Canvas halo() {
    Canvas c(60, 60);
    cairo_t* cr = c.cr();
    style::glow(cr, 30, 30, 29, palette::kGold.lighter(0.5).alpha(0.6));
    cairo_new_path(cr);
    cairo_arc(cr, 30, 30, 22, 0, 2 * kPi);
    cairo_set_line_width(cr, 4);
    Colour{1, 1, 0.92, 0.9}.use(cr);
    cairo_stroke(cr);
    return c;
}

// The mark lies under the path picture, centred on the hole at the path's end, whose rim
// hides the middle of it. So it is a warning ring round the hole, glowing out over the
// field, with a lit warning sign in its middle that shows through the hole's dark,
// see-through floor.
Canvas danger(const Studio& studio) {
    constexpr double kCentre = 90;
    // Just outside the hole's outline (40 round the path's last point).
    constexpr double kRingRadius = 54;
    Canvas c(180, 180);
    cairo_t* cr = c.cr();
    const Colour red = Colour::hex(0xff3040);
    // The red fades to nothing at 89, just inside the canvas edge at 90, so no square border
    // shows.
    cairo_pattern_t* g = cairo_pattern_create_radial(kCentre, kCentre, 0, kCentre, kCentre, 89);
    red.alpha(0.9).stop(g, 0);
    red.alpha(0.8).stop(g, 0.45);
    red.alpha(0.4).stop(g, 0.7);
    red.alpha(0).stop(g, 1);
    cairo_set_source(cr, g);
    paths::circle(cr, kCentre, kCentre, 89);
    cairo_fill(cr);
    cairo_pattern_destroy(g);

    cairo_new_path(cr);
    cairo_arc(cr, kCentre, kCentre, kRingRadius, 0, 2 * kPi);
    // The outline goes first and leaves the path in place, so the ring's own stroke below reuses
    // it.
    style::outline(cr, 20);
    cairo_set_line_width(cr, 12);
    // The ring reaches 60 from the centre (54 plus half of 12), so the gradient spans exactly its
    // height, from 30 to 150.
    cairo_pattern_t* face = cairo_pattern_create_linear(0, kCentre - 60, 0, kCentre + 60);
    Colour::hex(0xffd34a).stop(face, 0);
    Colour::hex(0xff8a1e).stop(face, 0.5);
    Colour::hex(0xe8283c).stop(face, 1);
    cairo_set_source(cr, face);
    cairo_stroke(cr);
    cairo_pattern_destroy(face);
    // Cream dashes round the ring, as on a warning light.
    const double dash[] = {10, 2 * kPi * kRingRadius / 12 - 10};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 4);
    cairo_arc(cr, kCentre, kCentre, kRingRadius, 0, 2 * kPi);
    palette::kCream.alpha(0.9).use(cr);
    cairo_stroke(cr);
    // The dash pattern stays on the context until it is changed, so it is switched off here.
    cairo_set_dash(cr, nullptr, 0, 0);

    // The hole's floor lets half of it through: an amber light with a bold mark on it.
    paths::circle(cr, kCentre, kCentre, 30);
    cairo_pattern_t* light = cairo_pattern_create_radial(kCentre, kCentre, 0, kCentre, kCentre, 30);
    Colour::hex(0xffe45c).stop(light, 0);
    Colour::hex(0xffc02a).stop(light, 0.6);
    Colour::hex(0xff7a1e).stop(light, 1);
    cairo_set_source(cr, light);
    cairo_fill(cr);
    cairo_pattern_destroy(light);
    cairo_new_path(cr);
    Lettering::centredPath(cr, studio.fonts, Typeface::SansBold, 34, "!", kCentre, kCentre);
    palette::kInk.use(cr);
    cairo_fill(cr);
    return c;
}

}  // namespace

// Each recipe returns a finished canvas, which goes straight to the studio's output under a fixed
// path. The file spellings do not follow the function names: freeze() is written as freez.png and
// halo() as prop_buttom.png. danger() alone needs the studio, for the font of its exclamation
// mark.
void makeEffects(Studio& studio) {
    for (int frame = 1; frame <= 4; ++frame) {
        studio.out.picture("effect/" + std::to_string(frame) + ".png", burst(frame));
    }
    studio.out.picture("effect/lighting.png", lighting());
    studio.out.picture("effect/bomb.png", bomb());
    studio.out.picture("effect/freez.png", freeze());
    studio.out.picture("effect/colorful.png", colourful());
    studio.out.picture("effect/prop_buttom.png", halo());
    studio.out.picture("effect/dangerous_1.png", danger(studio));
}

}  // namespace art
