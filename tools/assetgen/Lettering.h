#pragma once

#include <cairo.h>

#include <string>

#include "FontLibrary.h"

/// Text as paths, so recipes can fill, outline and shade it like any shape.
class Lettering {
  public:
    /// The ink box and advance of `text`, from the pen on the baseline (y down).
    static cairo_text_extents_t measure(const FontLibrary& fonts, Typeface typeface, double size,
                                        const std::string& text);
    /// Replaces the current path of `cr` by `text`, the pen starting at (x, baseline).
    static void path(cairo_t* cr, const FontLibrary& fonts, Typeface typeface, double size,
                     const std::string& text, double x, double baseline);
    /// Like `path`, but centres the ink box (not the advance) on (cx, cy).
    static void centredPath(cairo_t* cr, const FontLibrary& fonts, Typeface typeface, double size,
                            const std::string& text, double cx, double cy);
};
