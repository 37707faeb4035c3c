#pragma once

#include <cairo.h>

#include <functional>
#include <string>

#include "FontLibrary.h"

class AssetWriter;

/// Draws a set of characters into a page picture and describes them as a bitmap font
/// (".fnt" text, docs/asset-formats.md).
class BitmapFontBuilder {
  public:
    /// Paints the current path of `cr` (one glyph's outline); may reach `pad` pixels beyond
    /// the outline on every side.
    using Ink = std::function<void(cairo_t* cr)>;

    /// A font of `typeface` at `size` pixels, each glyph painted by `ink`.
    BitmapFontBuilder(const FontLibrary& fonts, Typeface typeface, double size, int pad, Ink ink)
        : _fonts(fonts), _typeface(typeface), _size(size), _pad(pad), _ink(std::move(ink)) {}

    /// Writes the font `folder` + `fnt` and its page `folder` + `page` holding `characters`
    /// (ASCII), the page at most `maxWidth` pixels wide.
    void write(AssetWriter& out, const std::string& folder, const std::string& fnt,
               const std::string& page, const std::string& characters, int maxWidth) const;

  private:
    const FontLibrary& _fonts;
    Typeface _typeface;
    double _size;
    int _pad;
    Ink _ink;
};
