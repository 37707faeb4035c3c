#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"

namespace engine {

class BitmapFont;

/// Where lines sit across a label's box.
enum class TextHAlignment { LEFT, CENTER, RIGHT };
/// Where the block of lines sits up and down a label's box.
enum class TextVAlignment { TOP, CENTER, BOTTOM };

/// One glyph picture placed in a label.
struct LabelGlyphQuad {
    /// The font page holding the glyph.
    int page = 0;
    /// The glyph's rectangle in its page, in pixels (origin top-left, y down).
    Rect source;
    /// Where it goes in the label's box (origin bottom-left, y up).
    Rect dest;
};

/// Text broken into lines and placed in a box; the maths behind both kinds of label.
class LabelLayout {
  public:
    /// UTF-8 to code points; a malformed byte becomes U+FFFD.
    static std::u32string decodeUtf8(std::string_view text);
    /// The text's lines, split at '\n'; an empty text has no line.
    static std::vector<std::string_view> splitLines(std::string_view text);
    /// The box of lines of `lineWidths` and `lineHeight`: `dimensions` where it is non-zero,
    /// else just large enough.
    static Size boxSize(const std::vector<float>& lineWidths, float lineHeight, Size dimensions);
    /// The left edge of a line of `lineWidth` in a box of `boxWidth`.
    static float lineLeft(float lineWidth, float boxWidth, TextHAlignment alignment);
    /// The top of the first of `lineCount` lines in a box of `boxHeight`.
    static float blockTop(int lineCount, float lineHeight, float boxHeight,
                          TextVAlignment alignment);

    /// Places `text` in `font`'s glyphs. Characters the font lacks are left out; kerning
    /// pairs apply. Each line's width covers both its pen advance and its glyphs' ink.
    LabelLayout(const BitmapFont& font, std::string_view text, TextHAlignment hAlignment,
                TextVAlignment vAlignment, Size dimensions);

    const std::vector<LabelGlyphQuad>& getQuads() const { return _quads; }
    /// The label's box.
    Size getSize() const { return _size; }

  private:
    std::vector<LabelGlyphQuad> _quads;
    Size _size;
};

}  // namespace engine
