// The desktop's quit prompt: a cream card asking "Quit?" and two pill buttons, each with the
// key that presses it lettered under its name.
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

constexpr int kPanelW = 520;
constexpr int kPanelH = 330;
constexpr int kButtonW = 210;
constexpr int kButtonH = 110;

// The card, its question in the upper half; the game puts the buttons in the lower half.
Canvas panel(const Studio& studio) {
    Canvas c(kPanelW, kPanelH);
    cairo_t* cr = c.cr();
    paths::roundedRect(cr, 6, 6, kPanelW - 12, kPanelH - 14, 40);
    style::dropShadow(cr, 0, 6, 4);
    paths::roundedRect(cr, 6, 6, kPanelW - 12, kPanelH - 14, 40);
    style::outline(cr, 6);
    style::fillVertical(cr, palette::kPanelTop, palette::kPanelBottom, 6, kPanelH - 8);
    cairo_new_path(cr);
    paths::roundedRect(cr, 17, 17, kPanelW - 34, kPanelH - 36, 30);
    cairo_set_line_width(cr, 3);
    palette::kGoldDeep.alpha(0.75).use(cr);
    cairo_stroke(cr);
    Lettering::centredPath(cr, studio.fonts, Typeface::SansBold, 76, "Quit?", kPanelW / 2.0, 92);
    style::letteringInk(cr, Colour::hex(0xfff3b0), palette::kOrangeBottom, 55, 130, 8);
    return c;
}

// A glossy pill with `name` on it and, smaller, the key that presses it.
Canvas button(const Studio& studio, const std::string& name, const std::string& key,
              const Colour& top, const Colour& bottom) {
    Canvas c(kButtonW, kButtonH);
    cairo_t* cr = c.cr();
    const double x = 6, y = 6, w = kButtonW - 12, h = kButtonH - 16;
    paths::roundedRect(cr, x, y, w, h, h / 2);
    style::dropShadow(cr, 0, 5, 3);
    paths::roundedRect(cr, x, y, w, h, h / 2);
    style::outline(cr, 6);
    style::fillVertical(cr, top, bottom, y, y + h);
    cairo_new_path(cr);
    paths::roundedRect(cr, x + 16, y + 7, w - 32, h * 0.34, h * 0.17);
    Colour{1, 1, 1, 0.3}.use(cr);
    cairo_fill(cr);
    Lettering::centredPath(cr, studio.fonts, Typeface::SansBold, 38, name, kButtonW / 2.0, 42);
    style::letteringInk(cr, palette::kCream, palette::kCream.darker(0.08), 25, 60, 6);
    // The key on a small dark cap.
    const cairo_text_extents_t ink = Lettering::measure(studio.fonts, Typeface::SansBold, 18, key);
    const double capW = ink.width + 22;
    paths::roundedRect(cr, (kButtonW - capW) / 2, 64, capW, 26, 8);
    palette::kPlaqueDeep.alpha(0.75).use(cr);
    cairo_fill(cr);
    Lettering::centredPath(cr, studio.fonts, Typeface::SansBold, 18, key, kButtonW / 2.0, 77);
    palette::kCream.use(cr);
    cairo_fill(cr);
    return c;
}

}  // namespace

void makeQuitPrompt(Studio& studio) {
    studio.out.picture("quit/panel.png", panel(studio));
    studio.out.picture("quit/quit.png",
                       button(studio, "Quit", "Enter", palette::kRedTop, palette::kRedBottom));
    studio.out.picture("quit/cancel.png",
                       button(studio, "Cancel", "Esc", palette::kTealTop, palette::kTealBottom));
}

}  // namespace art
