// The play screen's top bar (level, progress, score) and the bomb panel.
#include "Canvas.h"
#include "Lettering.h"
#include "Paths.h"
#include "Studio.h"
#include "art/ArtRecipes.h"
#include "art/Palette.h"
#include "art/Style.h"

namespace art {
namespace {

constexpr int kBarW = 290;
constexpr int kBarH = 30;

Canvas label(const Studio& studio, const std::string& text, int w, int h, double size) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    Lettering::centredPath(cr, studio.fonts, Typeface::SansBold, size, text, w / 2.0, h / 2.0 - 1);
    style::letteringInk(cr, palette::kCream, palette::kGold, h * 0.2, h * 0.8, 3);
    return c;
}

Canvas progressTrough() {
    Canvas c(kBarW, kBarH);
    cairo_t* cr = c.cr();
    paths::roundedRect(cr, 2, 2, kBarW - 4, kBarH - 4, (kBarH - 4) / 2.0);
    style::outline(cr, 4);
    style::fillVertical(cr, palette::kPlaqueDeep, palette::kPlaque, 2, kBarH - 2);
    return c;
}

// The fill lies exactly inside the trough, so the bar shows its left part over it.
Canvas progressFill() {
    Canvas c(kBarW, kBarH);
    cairo_t* cr = c.cr();
    paths::roundedRect(cr, 5, 5, kBarW - 10, kBarH - 10, (kBarH - 10) / 2.0);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, kBarW, 0);
    Colour::hex(0x5ee0cf).stop(g, 0);
    Colour::hex(0x9be86a).stop(g, 0.6);
    Colour::hex(0xffe14d).stop(g, 1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    paths::roundedRect(cr, 10, 7, kBarW - 20, 5, 2.5);
    Colour{1, 1, 1, 0.5}.use(cr);
    cairo_fill(cr);
    return c;
}

// The bomb panel, 190 × 180: the bomb button stands in its upper part, the price (drawn
// by the game from x 80 at the bottom) in the slot beside a coin.
Canvas bombPanel() {
    Canvas c(190, 180);
    cairo_t* cr = c.cr();
    paths::roundedRect(cr, 4, 8, 182, 168, 30);
    style::dropShadow(cr, 0, 4, 3);
    style::outline(cr, 8);
    style::fillVertical(cr, palette::kPlaque.lighter(0.12), palette::kPlaqueDeep, 8, 176);
    cairo_new_path(cr);
    paths::roundedRect(cr, 12, 16, 166, 152, 23);
    cairo_set_line_width(cr, 3);
    palette::kGold.alpha(0.8).use(cr);
    cairo_stroke(cr);
    style::glow(cr, 100, 92, 62, palette::kGold.alpha(0.35));
    paths::roundedRect(cr, 30, 142, 140, 30, 15);
    palette::kPlaqueDeep.darker(0.3).use(cr);
    cairo_fill(cr);
    style::coin(cr, 55, 157, 13);
    return c;
}

}  // namespace

void makeHud(Studio& studio) {
    studio.out.picture("playbg/lv.png", label(studio, "LV", 64, 36, 28));
    studio.out.picture("playbg/score.png", label(studio, "SCORE", 124, 40, 28));
    studio.out.picture("playbg/progress_bg.png", progressTrough());
    studio.out.picture("playbg/progress_value.png", progressFill());
    studio.out.picture("playbg/bomb_bg.png", bombPanel());
}

}  // namespace art
