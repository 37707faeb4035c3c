// The cannon: a teal barrel with gold bands, 125 × 160 like the cannon node. The same
// picture is drawn under and over the two balls it holds, so it is open where they show:
// the ready ball rests on the muzzle band, the waiting ball shows through a round window.
// Drawing coordinates here run y down; the game's (62.5, 150) is (62.5, 10).
#include <cmath>
#include <numbers>

#include "Canvas.h"
#include "Paths.h"
#include "Studio.h"
#include "art/ArtRecipes.h"
#include "art/Palette.h"
#include "art/Style.h"

namespace art {
namespace {

constexpr double kCx = 62.5;
// The waiting ball's window: the upper part of the ball (centre at y 100) shows through
// it, the gauge slot crosses below it.
constexpr double kWindowY = 93;
constexpr double kWindowR = 19;
constexpr Colour kMetalTop = Colour::hex(0x4fc7c0);
constexpr Colour kMetalBottom = Colour::hex(0x16637a);

// The barrel's outline: a tube widening from the muzzle to a round breech.
void bodyPath(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, kCx - 31, 26);
    cairo_line_to(cr, kCx + 31, 26);
    cairo_curve_to(cr, kCx + 36, 70, kCx + 46, 100, kCx + 46, 124);
    cairo_curve_to(cr, kCx + 46, 146, kCx + 26, 156, kCx, 156);
    cairo_curve_to(cr, kCx - 26, 156, kCx - 46, 146, kCx - 46, 124);
    cairo_curve_to(cr, kCx - 46, 100, kCx - 36, 70, kCx - 31, 26);
    cairo_close_path(cr);
}

void band(cairo_t* cr, double y, double halfWidth, double height) {
    cairo_new_path(cr);
    paths::roundedRect(cr, kCx - halfWidth, y, 2 * halfWidth, height, height / 2);
    style::outline(cr, 3);
    style::fillVertical(cr, palette::kGold.lighter(0.35), palette::kGoldDeep, y, y + height);
    cairo_new_path(cr);
}

Canvas barrel() {
    Canvas c(125, 160);
    cairo_t* cr = c.cr();
    bodyPath(cr);
    style::outline(cr, 7);
    style::fillVertical(cr, kMetalTop, kMetalBottom, 26, 156);
    cairo_new_path(cr);
    // A lighter stripe down the left side: the light comes from the upper left.
    cairo_move_to(cr, kCx - 22, 34);
    cairo_curve_to(cr, kCx - 27, 70, kCx - 36, 100, kCx - 36, 126);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Colour{1, 1, 1, 0.35}.use(cr);
    cairo_stroke(cr);
    // The window ring round the waiting ball and the gauge slot under it.
    paths::circle(cr, kCx, kWindowY, kWindowR + 4.5);
    style::outline(cr, 3);
    style::fillVertical(cr, palette::kGold.lighter(0.35), palette::kGoldDeep, kWindowY - 24,
                        kWindowY + 24);
    cairo_new_path(cr);
    paths::roundedRect(cr, kCx - 35, 113, 70, 12, 6);
    style::outline(cr, 3);
    palette::kPlaqueDeep.use(cr);
    cairo_fill(cr);
    band(cr, 22, 36, 14);  // the muzzle band the ready ball rests on
    band(cr, 136, 30, 10);
    // Cut the window open: the waiting ball shows through, drawn between barrel and cover.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    paths::circle(cr, kCx, kWindowY, kWindowR);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    return c;
}

// The barrel's back: its silhouette in deep shade, seen beside the barrel as its thickness
// and through the window behind the waiting ball.
Canvas barrelBack() {
    Canvas c(125, 160);
    cairo_t* cr = c.cr();
    bodyPath(cr);
    style::outline(cr, 7);
    palette::kPlaqueDeep.use(cr);
    cairo_fill(cr);
    style::glow(cr, kCx, kWindowY, kWindowR, Colour::hex(0x6a4fa0, 0.8));
    return c;
}

Canvas powerBar() {
    Canvas c(64, 10);
    cairo_t* cr = c.cr();
    paths::roundedRect(cr, 0, 0, 64, 10, 5);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 64, 0);
    Colour::hex(0xffe14d).stop(g, 0);
    Colour::hex(0xff8a3d).stop(g, 0.5);
    Colour::hex(0xff3fa0).stop(g, 1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    paths::roundedRect(cr, 3, 1.5, 58, 3, 1.5);
    Colour{1, 1, 1, 0.55}.use(cr);
    cairo_fill(cr);
    return c;
}

Canvas emplacement() {
    Canvas c(150, 150);
    cairo_t* cr = c.cr();
    style::glow(cr, 75, 75, 75, palette::kGold.alpha(0.35));
    paths::circle(cr, 75, 78, 62);
    style::dropShadow(cr, 0, 5, 4);
    style::outline(cr, 8);
    style::fillVertical(cr, Colour::hex(0x8f7fb3), Colour::hex(0x4a3b6e), 16, 140);
    cairo_new_path(cr);
    paths::circle(cr, 75, 78, 50);
    cairo_set_line_width(cr, 5);
    palette::kGold.use(cr);
    cairo_stroke(cr);
    paths::circle(cr, 75, 78, 42);
    style::fillVertical(cr, palette::kPlaqueDeep, palette::kPlaque, 36, 120);
    cairo_new_path(cr);
    // Studs round the rim.
    for (int i = 0; i < 8; ++i) {
        const double a = i * std::numbers::pi / 4 + std::numbers::pi / 8;
        paths::circle(cr, 75 + 56 * std::sin(a), 78 - 56 * std::cos(a), 3.2);
    }
    palette::kGold.lighter(0.4).use(cr);
    cairo_fill(cr);
    return c;
}

}  // namespace

void makeCannon(Studio& studio) {
    studio.out.picture("cannon/cannon_0.png", barrel());
    studio.out.picture("cannon/cannon_1.png", barrelBack());
    studio.out.picture("cannon/power.png", powerBar());
    studio.out.picture("cannon/emplacement.png", emplacement());
}

}  // namespace art
