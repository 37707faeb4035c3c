// The result panel: a cream card (stretched from a nine-slice), the outcome lettering with
// a sunburst behind the stars, the stars, the reward coin and the strip behind the rows.
#include <algorithm>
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

// 121 × 111 with the centre pixel at (60, 55): the game stretches only that row and
// column, so the rounded corners and the gold trim keep their shape at any size.
Canvas card() {
    Canvas c(121, 111);
    cairo_t* cr = c.cr();
    paths::roundedRect(cr, 3, 3, 115, 105, 40);
    style::outline(cr, 6);
    style::fillVertical(cr, palette::kPanelTop, palette::kPanelBottom, 3, 108);
    cairo_new_path(cr);
    paths::roundedRect(cr, 13, 13, 95, 85, 30);
    cairo_set_line_width(cr, 3);
    palette::kGoldDeep.alpha(0.75).use(cr);
    cairo_stroke(cr);
    return c;
}

// 721 × 5 with the centre pixel at (360, 2): a dark band fading out at both ends, which
// the game stretches to 720 × 220 behind the three rows of results.
Canvas strip() {
    Canvas c(721, 5);
    const double rowAlpha[] = {0.45, 0.85, 1, 0.85, 0.45};
    c.shadePixels([&](int x, int y) {
        const double edge = std::min(x + 0.5, 720.5 - x) / 150.0;
        const double fade = std::clamp(edge, 0.0, 1.0);
        const double smooth = fade * fade * (3 - 2 * fade);
        return palette::kPlaqueDeep.alpha(0.62 * smooth * rowAlpha[y]);
    });
    return c;
}

void sunburst(cairo_t* cr, double cx, double cy, double r, const Colour& colour) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    colour.stop(g, 0);
    colour.alpha(0).stop(g, 1);
    for (int i = 0; i < 16; ++i) {
        const double a0 = i * kPi / 8, a1 = a0 + kPi / 16;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a0, a1);
        cairo_close_path(cr);
        cairo_set_source(cr, g);
        cairo_fill(cr);
    }
    cairo_pattern_destroy(g);
}

// 440 × 260, centred on the panel's top edge: the burst behind the stars in the upper
// half, the lettering inside the panel below them.
Canvas outcome(const Studio& studio, bool won) {
    Canvas c(440, 260);
    cairo_t* cr = c.cr();
    if (won) {
        sunburst(cr, 220, 85, 200, palette::kGold.alpha(0.55));
    } else {
        // A small rain cloud where the stars would be.
        style::glow(cr, 220, 90, 110, Colour::hex(0x9fb6e0, 0.45));
        const double puffs[][3] = {{190, 92, 30}, {228, 78, 38}, {262, 96, 26}};
        for (const auto& p : puffs)
            paths::circle(cr, p[0], p[1], p[2]);
        cairo_rectangle(cr, 190, 92, 72, 30);
        style::outline(cr, 8);
        style::fillVertical(cr, Colour::hex(0xeef2ff), Colour::hex(0xa9b4d6), 40, 122);
        cairo_new_path(cr);
        for (int i = 0; i < 4; ++i) {
            const double x = 192 + i * 20, y = 140 + (i % 2) * 12;
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x - 5, y + 14);
        }
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        Colour::hex(0x6fb6ff).use(cr);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    const char* text = won ? "LEVEL CLEAR!" : "TRY AGAIN";
    Lettering::centredPath(cr, studio.fonts, Typeface::SansBold, 52, text, 220, 212);
    if (won) {
        style::letteringInk(cr, Colour::hex(0xfff3b0), palette::kOrangeBottom, 190, 235, 6);
    } else {
        style::letteringInk(cr, Colour::hex(0xdff3ff), Colour::hex(0x5a8fd6), 190, 235, 6);
    }
    return c;
}

Canvas bigStar() {
    Canvas c(124, 120);
    style::goldStar(c.cr(), 62, 62, 56, 0, true);
    return c;
}

Canvas rewardCoin() {
    Canvas c(56, 56);
    style::coin(c.cr(), 28, 28, 26);
    return c;
}

// A garland of little flags in the ball colours.
Canvas bunting() {
    Canvas c(560, 90);
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 6, 14);
    cairo_curve_to(cr, 180, 60, 380, 60, 554, 14);
    cairo_set_line_width(cr, 4);
    palette::kInk.use(cr);
    cairo_stroke(cr);
    for (int i = 0; i < 12; ++i) {
        const double t = (i + 0.5) / 12;
        const double x = 6 + 548 * t;
        const double y = 14 + 4 * t * (1 - t) * 34;
        const double flag[] = {x - 18, y, x + 18, y, x, y + 40};
        paths::polygon(cr, flag, 3);
        style::outline(cr, 5);
        style::fillVertical(cr, palette::kBall[i % 6].lighter(0.2), palette::kBall[i % 6], y,
                            y + 40);
        cairo_new_path(cr);
    }
    return c;
}

}  // namespace

void makeResultPanel(Studio& studio) {
    studio.out.picture("over/bg.png", card());
    studio.out.picture("over/shadow.png", strip());
    studio.out.picture("over/win.png", outcome(studio, true));
    studio.out.picture("over/fail.png", outcome(studio, false));
    studio.out.picture("over/star.png", bigStar());
    studio.out.picture("over/coin.png", rewardCoin());
    studio.out.picture("over/color_string.png", bunting());
}

}  // namespace art
