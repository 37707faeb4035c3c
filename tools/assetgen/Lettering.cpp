/*
 * Selects a font on a context, then measures text or turns it into a path that the caller paints.
 */
#include "Lettering.h"

#include "Canvas.h"

cairo_text_extents_t Lettering::measure(const FontLibrary& fonts, Typeface typeface, double size,
                                        const std::string& text) {
    // Measuring needs a context but draws nothing, so one pixel is enough.
    Canvas scratch(1, 1);
    fonts.select(scratch.cr(), typeface, size);
    cairo_text_extents_t extents;
    cairo_text_extents(scratch.cr(), text.c_str(), &extents);
    return extents;
}

void Lettering::path(cairo_t* cr, const FontLibrary& fonts, Typeface typeface, double size,
                     const std::string& text, double x, double baseline) {
    fonts.select(cr, typeface, size);
    cairo_new_path(cr);
    cairo_move_to(cr, x, baseline);
    cairo_text_path(cr, text.c_str());
}

void Lettering::centredPath(cairo_t* cr, const FontLibrary& fonts, Typeface typeface, double size,
                            const std::string& text, double cx, double cy) {
    fonts.select(cr, typeface, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_new_path(cr);
    // The pen is set back by the bearing and half the ink size. With x_bearing 2, width 20 and cx
    // 100 it starts at 88, and the ink spans 90 to 110.
    cairo_move_to(cr, cx - e.x_bearing - e.width / 2, cy - e.y_bearing - e.height / 2);
    cairo_text_path(cr, text.c_str());
}
