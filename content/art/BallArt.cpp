// Ball pictures are surface patterns, not drawn spheres: the ball shader wraps the square
// picture round a lit sphere and turns it as the ball rolls. Every colour has its own
// pattern as well as its hue, so colours stay apart for colour-blind players, and no
// pattern is unchanged by a sideways or an upward shift, so rolling always shows.
#include <cmath>
#include <numbers>
#include <string>

#include "Canvas.h"
#include "Paths.h"
#include "Studio.h"
#include "art/ArtRecipes.h"
#include "art/Palette.h"
#include "art/Style.h"

namespace art {
namespace {

constexpr int kBall = 52;
constexpr double kMid = kBall / 2.0;

// Pattern elements: light on the hue, each edged with a darker line so they stay crisp.
void mark(cairo_t* cr, const Colour& base) {
    base.lighter(0.62).use(cr);
    cairo_fill_preserve(cr);
    base.darker(0.38).use(cr);
    cairo_set_line_width(cr, 1.4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void diagonalStripes(cairo_t* cr, const Colour& base) {
    cairo_save(cr);
    cairo_translate(cr, kMid, kMid);
    cairo_rotate(cr, std::numbers::pi / 4);
    for (int i = -3; i <= 3; ++i) {
        cairo_rectangle(cr, -40, i * 15 - 4, 80, 8);
    }
    cairo_restore(cr);
    mark(cr, base);
}

// Centres of a hexagonal grid with spacing `step` over the ball's disc (and just past it,
// since the rim of the disc is what shows in the middle of a ball turned sideways).
template <typename Mark>
void hexGrid(double step, Mark&& at) {
    const double rowStep = step * std::sqrt(3.0) / 2;
    for (int row = -3; row <= 3; ++row) {
        for (int col = -3; col <= 3; ++col) {
            const double x = kMid + (col + (row % 2 != 0 ? 0.5 : 0)) * step;
            const double y = kMid + row * rowStep;
            if (std::hypot(x - kMid, y - kMid) < kMid + step * 0.4) at(x, y);
        }
    }
}

void dots(cairo_t* cr, const Colour& base) {
    hexGrid(15, [cr](double x, double y) { paths::circle(cr, x, y, 5); });
    mark(cr, base);
}

void diamonds(cairo_t* cr, const Colour& base) {
    for (int row = -1; row <= 4; ++row) {
        for (int col = -1; col <= 4; ++col) {
            if ((row + col) % 2 != 0) continue;
            const double cx = col * 13 + 6.5, cy = row * 13 + 6.5;
            const double d[] = {cx, cy - 7, cx + 7, cy, cx, cy + 7, cx - 7, cy};
            paths::polygon(cr, d, 4);
        }
    }
    mark(cr, base);
}

// One large star with a ring of small ones reaching the rim.
void stars(cairo_t* cr, const Colour& base) {
    paths::star(cr, kMid, kMid + 1, 14, 6, 5);
    for (int i = 0; i < 7; ++i) {
        const double a = i * 2 * std::numbers::pi / 7;
        paths::star(cr, kMid + 21 * std::sin(a), kMid - 21 * std::cos(a), 6.5, 2.8, 5, a);
    }
    mark(cr, base);
}

void rings(cairo_t* cr, const Colour& base) {
    paths::circle(cr, kMid, kMid, 5);
    mark(cr, base);
    for (double r : {12.5, 21.0}) {
        cairo_new_path(cr);
        cairo_arc(cr, kMid, kMid, r + 2.5, 0, 2 * std::numbers::pi);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, kMid, kMid, r - 2.5, 2 * std::numbers::pi, 0);
        mark(cr, base);
    }
    // A notch breaks the rings' symmetry so that a ball turning in place still shows.
    cairo_rectangle(cr, kMid - 2, 0, 4, 8);
    base.darker(0.38).use(cr);
    cairo_fill(cr);
}

void zigzags(cairo_t* cr, const Colour& base) {
    for (int band = -1; band <= 4; ++band) {
        const double y = band * 14 + 4;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, -6, y);
        for (int i = 0; i <= 8; ++i)
            cairo_line_to(cr, -6 + i * 8, y + (i % 2 == 0 ? 0 : 7));
        for (int i = 8; i >= 0; --i)
            cairo_line_to(cr, -6 + i * 8, y + 5 + (i % 2 == 0 ? 0 : 7));
        cairo_close_path(cr);
    }
    mark(cr, base);
}

void rainbow(cairo_t* cr) {
    const double pi = std::numbers::pi;
    for (int i = 0; i < 6; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, kMid, kMid);
        cairo_arc(cr, kMid, kMid, 40, i * pi / 3, (i + 1) * pi / 3);
        cairo_close_path(cr);
        palette::kRainbow[i].use(cr);
        cairo_fill(cr);
    }
    for (int i = 0; i < 6; ++i) {
        cairo_move_to(cr, kMid, kMid);
        cairo_line_to(cr, kMid + 40 * std::cos(i * pi / 3), kMid + 40 * std::sin(i * pi / 3));
    }
    Colour{1, 1, 1, 0.8}.use(cr);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    paths::circle(cr, kMid, kMid, 8);
    Colour::hex(0xffffff).use(cr);
    cairo_fill_preserve(cr);
    palette::kInk.alpha(0.5).use(cr);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
}

Canvas ball(int kind) {
    Canvas c(kBall, kBall);
    cairo_t* cr = c.cr();
    const Colour base = palette::kBall[kind];
    base.use(cr);
    cairo_paint(cr);
    switch (kind) {
        case 0:
            diagonalStripes(cr, base);
            break;
        case 1:
            dots(cr, base);
            break;
        case 2:
            diamonds(cr, base);
            break;
        case 3:
            stars(cr, base);
            break;
        case 4:
            rings(cr, base);
            break;
        case 5:
            zigzags(cr, base);
            break;
        default:
            rainbow(cr);
            break;
    }
    return c;
}

Canvas shadow() {
    Canvas c(56, 56);
    cairo_t* cr = c.cr();
    cairo_pattern_t* g = cairo_pattern_create_radial(28, 28, 0, 28, 28, 27);
    palette::kShadow.alpha(0.55).stop(g, 0);
    palette::kShadow.alpha(0.42).stop(g, 0.55);
    palette::kShadow.alpha(0).stop(g, 1);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    return c;
}

Canvas ring(int kind) {
    Canvas c(120, 120);
    cairo_t* cr = c.cr();
    const double pi = std::numbers::pi;
    style::glow(cr, 60, 60, 58, Colour{1, 1, 1, 0.35});
    cairo_new_path(cr);
    cairo_arc(cr, 60, 60, 50, 0, 2 * pi);
    palette::kInk.alpha(0.8).use(cr);
    cairo_set_line_width(cr, 13);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 8);
    if (kind == 6) {
        for (int i = 0; i < 6; ++i) {
            cairo_arc(cr, 60, 60, 50, i * pi / 3, (i + 1) * pi / 3 + 0.02);
            palette::kRainbow[i].use(cr);
            cairo_stroke(cr);
        }
    } else {
        cairo_arc(cr, 60, 60, 50, 0, 2 * pi);
        palette::kBall[kind].lighter(0.25).use(cr);
        cairo_stroke(cr);
    }
    cairo_arc(cr, 60, 60, 50, pi * 1.1, pi * 1.6);
    Colour{1, 1, 1, 0.7}.use(cr);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    return c;
}

}  // namespace

void makeBalls(Studio& studio) {
    for (int kind = 0; kind <= 6; ++kind) {
        const std::string n = std::to_string(kind);
        studio.out.picture("ball/" + n + ".png", ball(kind));
        studio.out.picture("ball/ring_" + n + ".png", ring(kind));
    }
    studio.out.picture("ball/shadow.png", shadow());
}

}  // namespace art
