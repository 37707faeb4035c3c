// The level map's pieces: level icons (open and closed), the star rows, the arrow over the
// current level, the back button and the coin plaque. Positions the game uses on these
// pictures are given with y up from their lower edge.
#include <cmath>
#include <numbers>
#include <string>

#include "Canvas.h"
#include "Lettering.h"
#include "Paths.h"
#include "Studio.h"
#include "art/ArtRecipes.h"
#include "art/Palette.h"
#include "art/Style.h"

namespace art {
namespace {

// 96 × 104: the level number goes at (45, 54), the star row at (50, 100), both y up; the
// disc is centred under the number.
constexpr int kIconW = 96;
constexpr int kIconH = 104;
constexpr double kDiscX = 46;
constexpr double kDiscY = kIconH - 54;

Canvas openIcon() {
    Canvas c(kIconW, kIconH);
    style::glossyDisc(c.cr(), kDiscX, kDiscY, 40, palette::kOrangeTop, palette::kOrangeBottom);
    return c;
}

Canvas closedIcon() {
    Canvas c(kIconW, kIconH);
    cairo_t* cr = c.cr();
    style::glossyDisc(cr, kDiscX, kDiscY, 40, palette::kGreyTop, palette::kGreyBottom);
    // A padlock.
    cairo_new_path(cr);
    cairo_arc(cr, kDiscX, kDiscY - 6, 10, std::numbers::pi, 2 * std::numbers::pi);
    cairo_line_to(cr, kDiscX + 10, kDiscY);
    cairo_move_to(cr, kDiscX - 10, kDiscY);
    cairo_line_to(cr, kDiscX - 10, kDiscY - 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    palette::kInk.use(cr);
    cairo_set_line_width(cr, 10);
    cairo_stroke_preserve(cr);
    palette::kCream.use(cr);
    cairo_set_line_width(cr, 4.5);
    cairo_stroke(cr);
    paths::roundedRect(cr, kDiscX - 16, kDiscY - 2, 32, 24, 5);
    style::iconInk(cr);
    paths::circle(cr, kDiscX, kDiscY + 8, 3.5);
    palette::kInk.use(cr);
    cairo_fill(cr);
    return c;
}

// Three stars in an arc, lit from the left: the first `lit` of them gold.
Canvas starRow(int lit) {
    Canvas c(104, 48);
    cairo_t* cr = c.cr();
    const double at[3][4] = {{22, 30, 15, -0.3}, {52, 21, 19, 0}, {82, 30, 15, 0.3}};
    for (int i : {0, 2, 1}) {  // the larger middle star overlaps its neighbours
        style::goldStar(cr, at[i][0], at[i][1], at[i][2], at[i][3], i < lit);
    }
    return c;
}

Canvas arrow() {
    Canvas c(110, 80);
    cairo_t* cr = c.cr();
    style::glow(cr, 55, 40, 54, palette::kGold.alpha(0.45));
    const double shape[] = {37, 6, 73, 6, 73, 34, 96, 34, 55, 74, 14, 34, 37, 34};
    paths::polygon(cr, shape, 7);
    style::dropShadow(cr, 0, 3, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    style::outline(cr, 8);
    style::fillVertical(cr, palette::kGold.lighter(0.45), palette::kOrangeBottom, 6, 74);
    cairo_new_path(cr);
    cairo_rectangle(cr, 43, 11, 8, 24);
    Colour{1, 1, 1, 0.45}.use(cr);
    cairo_fill(cr);
    return c;
}

Canvas back() {
    Canvas c(104, 104);
    cairo_t* cr = c.cr();
    style::glossyDisc(cr, 52, 49, 47, palette::kVioletTop, palette::kVioletBottom);
    const double shape[] = {24, 49, 48, 27, 48, 40, 76, 40, 76, 58, 48, 58, 48, 71};
    paths::polygon(cr, shape, 7);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    style::iconInk(cr);
    return c;
}

// 252 × 111: the balance is drawn centred at (151.2, 66.6) y up, in the plaque's field;
// a coin sits on the left and a "COINS" tab hangs below.
Canvas coinPlaque(const Studio& studio) {
    Canvas c(252, 111);
    cairo_t* cr = c.cr();
    paths::roundedRect(cr, 104, 70, 94, 34, 12);
    style::outline(cr, 6);
    style::fillVertical(cr, palette::kVioletTop, palette::kVioletBottom, 70, 104);
    cairo_new_path(cr);
    Lettering::centredPath(cr, studio.fonts, Typeface::SansBold, 17, "COINS", 151, 91);
    palette::kCream.use(cr);
    cairo_fill(cr);
    paths::roundedRect(cr, 40, 8, 206, 72, 34);
    style::dropShadow(cr, 0, 3, 3);
    style::outline(cr, 8);
    style::fillVertical(cr, palette::kPlaque.lighter(0.15), palette::kPlaqueDeep, 8, 80);
    cairo_new_path(cr);
    paths::roundedRect(cr, 92, 18, 144, 52, 24);
    palette::kPlaqueDeep.darker(0.35).use(cr);
    cairo_fill(cr);
    style::coin(cr, 50, 44, 38);
    return c;
}

}  // namespace

void makeLevelSelect(Studio& studio) {
    studio.out.picture("level_select/icon_open.png", openIcon());
    studio.out.picture("level_select/icon_close.png", closedIcon());
    for (int lit = 0; lit <= 3; ++lit) {
        studio.out.picture("level_select/star_" + std::to_string(lit) + ".png", starRow(lit));
    }
    studio.out.picture("level_select/arrow.png", arrow());
    studio.out.picture("level_select/back.png", back());
    studio.out.picture("level_select/coin_bg.png", coinPlaque(studio));
}

}  // namespace art
