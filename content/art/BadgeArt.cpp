// Power-up badges sit on the centre of a ball of any colour, so each is a dark disc with a
// gold rim and a bright symbol: readable on all seven hues and told apart by shape.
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

// Centre of the 36 x 36 canvas from badge(). The polygon symbols use absolute canvas coordinates,
// so a change of size means redrawing them too.
constexpr double kMid = 18;
constexpr double kPi = std::numbers::pi;

// Three circles painted from the largest down: radii 17, 15.2 and 12.6 leave an ink edge 1.8 wide
// and a gold rim 2.6 wide round the dark face.
void disc(cairo_t* cr) {
    paths::circle(cr, kMid, kMid, 17);
    palette::kInk.use(cr);
    cairo_fill(cr);
    paths::circle(cr, kMid, kMid, 15.2);
    style::fillVertical(cr, palette::kGold.lighter(0.2), palette::kGoldDeep, 3, 33);
    cairo_new_path(cr);
    paths::circle(cr, kMid, kMid, 12.6);
    style::fillVertical(cr, palette::kPlaque.lighter(0.15), palette::kPlaqueDeep, 6, 30);
    cairo_new_path(cr);
}

// A symbol: ink outline, then its own colour.
void symbol(cairo_t* cr, const Colour& colour) {
    // The path has to outlive the outline, because the fill below colours that same path; filling
    // last also covers the ink that falls inside the shape.
    style::outline(cr, 2.6);
    colour.use(cr);
    cairo_fill(cr);
}

void lightning(cairo_t* cr) {
    // Seven x, y pairs; polygon() takes the number of points, not of array entries.
    const double bolt[] = {21, 6, 11, 19.5, 17, 19.5, 14, 30, 25, 15.5, 19, 15.5, 22, 6};
    paths::polygon(cr, bolt, 7);
    symbol(cr, Colour::hex(0xfff06a));
}

void changeColour(cairo_t* cr) {
    // Three arcs chasing each other round: colours passing on.
    for (int i = 0; i < 3; ++i) {
        // Each arc gets a third of the circle less 0.6 radians, about 1.49 of 2.09, which leaves a
        // gap for its arrowhead. With y pointing down, growing angles run clockwise.
        const double a0 = i * 2 * kPi / 3 - kPi / 2 + 0.25, a1 = a0 + 2 * kPi / 3 - 0.6;
        cairo_new_path(cr);
        cairo_arc(cr, kMid, kMid, 8, a0, a1);
        palette::kInk.use(cr);
        cairo_set_line_width(cr, 6.4);
        cairo_stroke(cr);
        // cairo_stroke() emptied the path, so the arc is laid again for the colour: 3.6 over 6.4
        // leaves 1.4 of ink on either side.
        cairo_arc(cr, kMid, kMid, 8, a0, a1);
        palette::kRainbow[i * 2].use(cr);
        cairo_set_line_width(cr, 3.6);
        cairo_stroke(cr);
        // (hx, hy) is the arc's end and (tx, ty) the unit tangent there. The tip lies 4.5 ahead
        // along the tangent, the base corners 3.6 to either side of the end.
        const double hx = kMid + 8 * std::cos(a1), hy = kMid + 8 * std::sin(a1);
        const double tx = -std::sin(a1), ty = std::cos(a1);
        const double head[] = {hx + tx * 4.5, hy + ty * 4.5, hx - ty * 3.6,
                               hy + tx * 3.6, hx + ty * 3.6, hy - tx * 3.6};
        paths::polygon(cr, head, 3);
        style::outline(cr, 1.6);
        palette::kRainbow[i * 2].use(cr);
        cairo_fill(cr);
    }
}

void sameColour(cairo_t* cr) {
    // A target: every ball of this one's colour is hit.
    paths::circle(cr, kMid, kMid, 9.5);
    // The fill in symbol() empties the path, so the cream and red circles that follow paint over
    // the target instead of joining its outline.
    symbol(cr, Colour::hex(0xff5c7a));
    paths::circle(cr, kMid, kMid, 6);
    palette::kCream.use(cr);
    cairo_fill(cr);
    paths::circle(cr, kMid, kMid, 3);
    Colour::hex(0xff5c7a).use(cr);
    cairo_fill(cr);
}

void freeze(cairo_t* cr) {
    cairo_new_path(cr);
    // Three lines through the centre, 60 degrees apart, make the six arms, each 10 long.
    for (int i = 0; i < 3; ++i) {
        const double a = i * kPi / 3;
        const double dx = 10 * std::sin(a), dy = -10 * std::cos(a);
        cairo_move_to(cr, kMid - dx, kMid - dy);
        cairo_line_to(cr, kMid + dx, kMid + dy);
    }
    for (int i = 0; i < 6; ++i) {
        const double a = i * kPi / 3;
        // Two barbs leave each arm 6.5 from the centre, turned 0.8 radians to either side of it.
        const double bx = kMid + 6.5 * std::sin(a), by = kMid - 6.5 * std::cos(a);
        for (double side : {-1.0, 1.0}) {
            cairo_move_to(cr, bx, by);
            cairo_line_to(cr, bx + 3.5 * std::sin(a + side * 0.8),
                          by - 3.5 * std::cos(a + side * 0.8));
        }
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    palette::kInk.use(cr);
    cairo_set_line_width(cr, 5);
    // Preserving the path lets the same lines be stroked again, thinner, which leaves 1.4 of ink
    // round the pale blue.
    cairo_stroke_preserve(cr);
    Colour::hex(0xbff4ff).use(cr);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
}

void slow(cairo_t* cr) {
    // An hourglass.
    const double glass[] = {11, 8,  25, 8,  25, 10, 19.5, 18, 25, 26,
                            25, 28, 11, 28, 11, 26, 16.5, 18, 11, 10};
    paths::polygon(cr, glass, 10);
    symbol(cr, Colour::hex(0xbfe3ff));
    // The sand heap peaks at y 21.5, below the waist at y 18, and gets no ink of its own.
    const double sand[] = {14, 26.5, 22, 26.5, 18, 21.5};
    paths::polygon(cr, sand, 3);
    palette::kGold.use(cr);
    cairo_fill(cr);
}

void fast(cairo_t* cr) {
    // Both chevrons go into one path, so all the ink is down before either is filled.
    for (double x : {9.0, 17.5}) {
        const double chevron[] = {x, 9, x + 5, 9, x + 11, 18, x + 5, 27, x, 27, x + 6, 18};
        paths::polygon(cr, chevron, 6);
    }
    symbol(cr, Colour::hex(0xffa24a));
}

Canvas badge(int kind) {
    Canvas c(36, 36);
    cairo_t* cr = c.cr();
    // The coin brings its own disc, so kind 0 returns before the dark one is drawn.
    if (kind == 0) {
        style::coin(cr, kMid, kMid, 17);
        return c;
    }
    disc(cr);
    switch (kind) {
        case 1:
            lightning(cr);
            break;
        case 2:
            changeColour(cr);
            break;
        case 3:
            sameColour(cr);
            break;
        case 4:
            freeze(cr);
            break;
        case 5:
            slow(cr);
            break;
        // Kind 6 lands here, and so would a higher number: a new kind needs its own case as well
        // as a wider loop in makeBadges().
        default:
            fast(cr);
            break;
    }
    return c;
}

}  // namespace

void makeBadges(Studio& studio) {
    for (int kind = 0; kind <= 6; ++kind) {
        studio.out.picture("prop/" + std::to_string(kind) + ".png", badge(kind));
    }
}

}  // namespace art
