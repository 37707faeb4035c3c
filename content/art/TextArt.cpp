// Lettering the game shows as pictures: the four digit sheets, the combo banner and the
// bitmap font of the result panel and coin amounts. All are drawn from DejaVu Sans Bold
// with the common ink outline.
#include <cmath>
#include <string>

#include "BitmapFontBuilder.h"
#include "Canvas.h"
#include "Lettering.h"
#include "SheetPacker.h"
#include "Studio.h"
#include "art/ArtRecipes.h"
#include "art/Palette.h"
#include "art/Style.h"

namespace art {
namespace {

struct DigitStyle {
    int sheet;    // N of "fonts/number/N.plist"
    int height;   // every frame's height
    double size;  // font size in pixels
    double outline;
    Colour top, bottom;
};

// Proportional digits: each frame is as wide as its digit's ink plus the outline, all
// frames equally high with one common baseline.
void digitSheet(Studio& studio, const DigitStyle& s) {
    const cairo_text_extents_t zero =
        Lettering::measure(studio.fonts, Typeface::SansBold, s.size, "0");
    const double baseline = (s.height + zero.height) / 2.0 - s.outline * 0.3;
    const double top = baseline - zero.height, bottom = baseline;
    SheetPacker sheet;
    for (int d = 0; d <= 9; ++d) {
        const std::string digit = std::to_string(d);
        const cairo_text_extents_t e =
            Lettering::measure(studio.fonts, Typeface::SansBold, s.size, digit);
        const int pad = static_cast<int>(std::ceil(s.outline)) + 1;
        const int width = static_cast<int>(std::ceil(e.width)) + 2 * pad;
        Canvas c(width, s.height);
        cairo_t* cr = c.cr();
        Lettering::path(cr, studio.fonts, Typeface::SansBold, s.size, digit, pad - e.x_bearing,
                        baseline);
        style::letteringInk(cr, s.top, s.bottom, top, bottom, s.outline);
        sheet.add("number_" + std::to_string(s.sheet) + "_" + digit + ".png", std::move(c));
    }
    const std::string n = std::to_string(s.sheet);
    sheet.write(studio.out, "fonts/number/", n + ".plist", n + ".png", 512);
}

Canvas comboBanner(const Studio& studio) {
    Canvas c(236, 76);
    cairo_t* cr = c.cr();
    Lettering::centredPath(cr, studio.fonts, Typeface::SansBold, 54, "COMBO", 118, 38);
    style::letteringInk(cr, Colour::hex(0xfff3b0), palette::kOrangeBottom, 18, 58, 5);
    return c;
}

}  // namespace

void makeLettering(Studio& studio) {
    const DigitStyle styles[] = {
        {4, 64, 60, 4.5, Colour::hex(0xfff3b0), palette::kOrangeBottom},
        {6, 56, 50, 4, palette::kGold.lighter(0.5), palette::kGoldDeep},
        {7, 50, 44, 3.5, Colour::hex(0xffffff), Colour::hex(0xd9ccff)},
        {8, 64, 58, 4.5, Colour::hex(0xd6fff8), palette::kTealTop},
    };
    for (const DigitStyle& s : styles)
        digitSheet(studio, s);
    studio.out.picture("fonts/combo/combo.png", comboBanner(studio));

    std::string ascii;
    for (char c = 32; c < 127; ++c)
        ascii += c;
    BitmapFontBuilder font(studio.fonts, Typeface::SansBold, 34, 5, [](cairo_t* cr) {
        cairo_path_t* path = cairo_copy_path(cr);
        cairo_save(cr);
        cairo_translate(cr, 0, 2);
        palette::kShadow.use(cr);
        cairo_set_line_width(cr, 6);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_append_path(cr, path);
        style::outline(cr, 6);
        Colour{1, 1, 1, 1}.use(cr);
        cairo_fill(cr);
        cairo_path_destroy(path);
    });
    font.write(studio.out, "", "ui_font.fnt", "ui_font.png", ascii, 512);
}

}  // namespace art
