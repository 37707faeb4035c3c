// The title, the loading plaque, the gift button, the app icon and the exit spinner.
#include <cmath>
#include <numbers>

#include "Canvas.h"
#include "Lettering.h"
#include "Paths.h"
#include "Studio.h"
#include "art/ArtRecipes.h"
#include "art/Palette.h"
#include "art/Style.h"

namespace art {
namespace {

constexpr double kPi = std::numbers::pi;

// A marble as decoration: the ball hue with a soft light, like the shader draws it.
void marble(cairo_t* cr, double cx, double cy, double r, const Colour& colour) {
    // The ink is stroked before the fill, which hides its inner half. At r = 34 the line is 4.76
    // wide and 2.38 of it shows outside the ball.
    paths::circle(cr, cx, cy, r);
    style::outline(cr, std::max(3.0, r * 0.14));
    // The light starts in a small circle up and to the left. That circle lies wholly inside the
    // ball, which a radial gradient needs to cover the whole face.
    cairo_pattern_t* g =
        cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.35, r * 0.1, cx, cy, r);
    colour.lighter(0.45).stop(g, 0);
    colour.stop(g, 0.55);
    colour.darker(0.35).stop(g, 1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    paths::circle(cr, cx - r * 0.35, cy - r * 0.38, r * 0.2);
    Colour{1, 1, 1, 0.8}.use(cr);
    cairo_fill(cr);
}

Canvas title(const Studio& studio) {
    Canvas c(600, 300);
    cairo_t* cr = c.cr();
    style::glow(cr, 300, 150, 250, palette::kGold.alpha(0.3));
    // A little chain of marbles rolling over the name.
    const int kinds[] = {0, 4, 2, 5, 1, 3, 0};
    // Dividing by 6, one less than the count, takes t from 0 to 1. The centres run from x = 130 to
    // 470, and y rises from 58 at the ends to 28 in the middle.
    for (int i = 0; i < 7; ++i) {
        const double t = i / 6.0;
        marble(cr, 130 + 340 * t, 58 - 30 * std::sin(kPi * t), 21, palette::kBall[kinds[i]]);
    }
    Lettering::centredPath(cr, studio.fonts, Typeface::SansBold, 150, "TAVO", 300, 140);
    style::letteringInk(cr, Colour::hex(0xfff3b0), palette::kOrangeBottom, 85, 195, 9);
    // The corner radius is half the height of 54, which makes the ends full half circles.
    paths::roundedRect(cr, 150, 214, 300, 54, 27);
    style::outline(cr, 8);
    style::fillVertical(cr, palette::kVioletTop, palette::kVioletBottom, 214, 268);
    // The gradient fill keeps the plaque's path; without this the cream fill for the words would
    // paint the plaque as well.
    cairo_new_path(cr);
    Lettering::centredPath(cr, studio.fonts, Typeface::SansBold, 30, "MARBLE GARDEN", 300, 241);
    palette::kCream.use(cr);
    cairo_fill(cr);
    return c;
}

Canvas loading(const Studio& studio) {
    Canvas c(320, 80);
    cairo_t* cr = c.cr();
    // The inset from the canvas edge leaves room for the outer half of the outline and for the
    // shadow below.
    paths::roundedRect(cr, 6, 8, 308, 64, 32);
    style::dropShadow(cr, 0, 4, 3);
    style::outline(cr, 7);
    style::fillVertical(cr, palette::kPlaque.lighter(0.15), palette::kPlaqueDeep, 8, 72);
    cairo_new_path(cr);
    Lettering::centredPath(cr, studio.fonts, Typeface::SansBold, 32, "LOADING", 145, 40);
    palette::kCream.use(cr);
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        paths::circle(cr, 240 + i * 16, 46, 5);
        palette::kGold.use(cr);
        cairo_fill(cr);
    }
    return c;
}

Canvas gift() {
    Canvas c(120, 120);
    cairo_t* cr = c.cr();
    // The disc sits 3 above the canvas centre, leaving more room at the bottom for its shadow.
    style::glossyDisc(cr, 60, 57, 54, palette::kVioletTop, palette::kVioletBottom);
    // A parcel with a bow.
    paths::roundedRect(cr, 34, 52, 52, 36, 5);
    // Box and lid share one path, so one gradient runs over both and the fill hides the ink where
    // they overlap.
    paths::roundedRect(cr, 30, 40, 60, 16, 5);
    style::outline(cr, 6);
    style::fillVertical(cr, Colour::hex(0xff7b9c), Colour::hex(0xd23a6e), 40, 88);
    cairo_new_path(cr);
    cairo_rectangle(cr, 55, 40, 10, 48);
    palette::kGold.use(cr);
    cairo_fill(cr);
    // The two loops mirror each other about x = 60, with centres at 49 and 71 and opposite tilts.
    for (double side : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, 60 + side * 11, 33);
        cairo_rotate(cr, side * 0.5);
        cairo_scale(cr, 11, 7);
        paths::circle(cr, 0, 0, 1);
        // The path keeps its place when the matrix is restored. Stroking after the restore gives
        // the ellipse an even line instead of one squashed by the 11 by 7 scale.
        cairo_restore(cr);
        style::outline(cr, 4);
        palette::kGold.use(cr);
        cairo_fill(cr);
    }
    return c;
}

// The bubble for the gift count (the game writes the count on it).
Canvas giftBubble() {
    Canvas c(52, 46);
    cairo_t* cr = c.cr();
    paths::circle(cr, 26, 22, 19);
    // Under cairo's default winding rule, opposite turns would cancel where tail and circle
    // overlap and leave a hole there.
    const double tail[] = {14, 34, 24, 38, 10, 44};  // turning the same way as the circle
    paths::polygon(cr, tail, 3);
    style::outline(cr, 6);
    style::fillVertical(cr, palette::kRedTop, palette::kRedBottom, 3, 44);
    return c;
}

Canvas icon() {
    Canvas c(192, 192);
    cairo_t* cr = c.cr();
    paths::roundedRect(cr, 8, 8, 176, 176, 40);
    style::outline(cr, 8);
    style::fillVertical(cr, Colour::hex(0x3b2a6e), Colour::hex(0x160d2c), 8, 184);
    cairo_new_path(cr);
    style::glow(cr, 96, 96, 88, palette::kGold.alpha(0.35));
    // The lower balls are 64 apart but 68 across, so they overlap slightly. The upper one is
    // painted last and lies over both.
    marble(cr, 64, 118, 34, palette::kBall[1]);
    marble(cr, 128, 118, 34, palette::kBall[2]);
    marble(cr, 96, 66, 34, palette::kBall[0]);
    return c;
}

}  // namespace

// The title's marble chain arched over its name, on the in-game icon's dark tile.
void drawAppIcon(cairo_t* cr, const Studio& studio) {
    // The tile runs from 16 to 496 on both axes, which centres it in a 512-unit square; for
    // another size the caller must scale the context first.
    paths::roundedRect(cr, 16, 16, 480, 480, 104);
    style::outline(cr, 16);
    style::fillVertical(cr, Colour::hex(0x3b2a6e), Colour::hex(0x160d2c), 16, 496);
    cairo_new_path(cr);
    style::glow(cr, 256, 256, 240, palette::kGold.alpha(0.35));
    const int kinds[] = {0, 4, 2, 5, 1};
    // Five marbles need t in quarters: the centres go from x = 106 to 406 and y rises from 200 to
    // 120 in the middle. Later marbles cover earlier ones where they touch.
    for (int i = 0; i < 5; ++i) {
        const double t = i / 4.0;
        marble(cr, 106 + 300 * t, 200 - 80 * std::sin(kPi * t), 46, palette::kBall[kinds[i]]);
    }
    Lettering::centredPath(cr, studio.fonts, Typeface::SansBold, 150, "TAVO", 256, 350);
    style::letteringInk(cr, Colour::hex(0xfff3b0), palette::kOrangeBottom, 295, 405, 14);
}

namespace {

// The exit spinner: a ring of dots, fading round the circle, turned by the game.
Canvas spinner() {
    Canvas c(96, 96);
    cairo_t* cr = c.cr();
    for (int i = 0; i < 12; ++i) {
        // Sine for x and minus cosine for y start the ring at the top and run clockwise in steps
        // of 30 degrees. From first to last the radius grows from 4 to 7.85 and the opacity from
        // 0.25 to 1, so the sharp break falls at the top.
        const double a = i * kPi / 6;
        paths::circle(cr, 48 + 36 * std::sin(a), 48 - 36 * std::cos(a), 4 + i * 0.35);
        palette::kCream.alpha(0.25 + 0.75 * i / 11.0).use(cr);
        cairo_fill(cr);
    }
    return c;
}

}  // namespace

// Each painter makes its own canvas, so the order here is free. Only the title and the loading
// plaque need the studio, for its fonts.
void makeShell(Studio& studio) {
    studio.out.picture("start/title.png", title(studio));
    studio.out.picture("start/loading.png", loading(studio));
    studio.out.picture("start/gift.png", gift());
    studio.out.picture("start/giftDlg.png", giftBubble());
    studio.out.picture("icon.png", icon());
    studio.out.picture("circle.png", spinner());
}

}  // namespace art
