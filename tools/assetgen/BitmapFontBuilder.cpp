#include "BitmapFontBuilder.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "AssetWriter.h"
#include "Canvas.h"
#include "SheetPacker.h"

namespace {

const char* const kFaceNames[] = {"DejaVu Sans", "DejaVu Sans Bold"};
// Extra room between letters for their outlines; the padding of each glyph's box is wider
// (it holds the drop shadow too) and would space the text out too far.
constexpr int kOutlineGap = 2;

struct Glyph {
    int code;
    int left, top;  // ink box corner relative to the pen on the baseline (y down)
    int width, height;
    int advance;
};

// Each character's ink box, padded by `pad`, and its advance, as `cr`'s font draws it.
std::vector<Glyph> measure(cairo_t* cr, const std::string& characters, int pad) {
    std::vector<Glyph> glyphs;
    for (char c : characters) {
        const char text[2] = {c, 0};
        cairo_text_extents_t e;
        cairo_text_extents(cr, text, &e);
        Glyph g{static_cast<unsigned char>(c),
                0,
                0,
                0,
                0,
                static_cast<int>(std::lround(e.x_advance)) + kOutlineGap};
        if (e.width > 0 && e.height > 0) {
            g.left = static_cast<int>(std::floor(e.x_bearing)) - pad;
            g.top = static_cast<int>(std::floor(e.y_bearing)) - pad;
            g.width = static_cast<int>(std::ceil(e.x_bearing + e.width)) + pad - g.left;
            g.height = static_cast<int>(std::ceil(e.y_bearing + e.height)) + pad - g.top;
        }
        glyphs.push_back(g);
    }
    return glyphs;
}

// The ".fnt" lines before the characters: the face, the line metrics, the page, the count.
std::string fontHeader(const char* face, int size, int pad, int lineHeight, int base,
                       const SheetPacker::Layout& layout, const std::string& page,
                       std::size_t count) {
    std::string text;
    char line[256];
    std::snprintf(line, sizeof line,
                  "info face=\"%s\" size=%d bold=1 italic=0 unicode=1 padding=%d,%d,%d,%d "
                  "spacing=2,2\n",
                  face, size, pad, pad, pad, pad);
    text += line;
    std::snprintf(line, sizeof line, "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1\n",
                  lineHeight, base, layout.width, layout.height);
    text += line;
    text += "page id=0 file=\"" + page + "\"\n";
    text += "chars count=" + std::to_string(count) + "\n";
    return text;
}

// The ".fnt" line of `g`, drawn at (`x`, `y`) of the page; a glyph without ink has no place.
std::string charLine(const Glyph& g, int x, int y, int base) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d "
                  "page=0\n",
                  g.code, g.width > 0 ? x : 0, g.width > 0 ? y : 0, g.width, g.height, g.left,
                  g.width > 0 ? base + g.top : 0, g.advance);
    return line;
}

}  // namespace

void BitmapFontBuilder::write(AssetWriter& out, const std::string& folder, const std::string& fnt,
                              const std::string& page, const std::string& characters,
                              int maxWidth) const {
    Canvas scratch(1, 1);
    _fonts.select(scratch.cr(), _typeface, _size);
    cairo_font_extents_t font;
    cairo_font_extents(scratch.cr(), &font);

    const std::vector<Glyph> glyphs = measure(scratch.cr(), characters, _pad);
    std::vector<std::pair<int, int>> sizes;
    for (const Glyph& g : glyphs)
        sizes.emplace_back(g.width, g.height);
    const SheetPacker::Layout layout = SheetPacker::layout(sizes, maxWidth);

    const int base = static_cast<int>(std::ceil(font.ascent)) + _pad;
    const int lineHeight = static_cast<int>(std::ceil(font.ascent + font.descent)) + 2 * _pad;
    Canvas pageCanvas(layout.width, layout.height);
    cairo_t* cr = pageCanvas.cr();
    std::string text = fontHeader(kFaceNames[static_cast<int>(_typeface)], static_cast<int>(_size),
                                  _pad, lineHeight, base, layout, page, glyphs.size());
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        const auto [x, y] = layout.corners[i];
        if (g.width > 0) {
            const char glyphText[2] = {static_cast<char>(g.code), 0};
            cairo_save(cr);
            cairo_rectangle(cr, x, y, g.width, g.height);
            cairo_clip(cr);
            _fonts.select(cr, _typeface, _size);
            cairo_new_path(cr);
            cairo_move_to(cr, x - g.left, y - g.top);
            cairo_text_path(cr, glyphText);
            _ink(cr);
            cairo_restore(cr);
        }
        text += charLine(g, x, y, base);
    }
    text += "kernings count=0\n";
    out.picture(folder + page, pageCanvas);
    out.text(folder + fnt, text);
}
