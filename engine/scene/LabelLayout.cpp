/*
 * Breaks UTF-8 text into lines and works out where each one sits in a box whose y axis points up.
 * The constructor does this for bitmap fonts in two passes: the first places glyphs relative to
 * their own line and measures the widths, the second shifts them once the box is known. The static
 * steps keep no state, so the system-font renderer can use them on line widths of its own.
 */
#include "engine/scene/LabelLayout.h"

#include <algorithm>

#include "engine/scene/BitmapFont.h"

namespace engine {

std::u32string LabelLayout::decodeUtf8(std::string_view text) {
    constexpr char32_t kReplacement = 0xFFFD;
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        // The number of continuation bytes the lead byte announces; -1 stays for a byte that
        // cannot start a sequence, such as a stray 0x80.
        int extra = -1;
        if (byte < 0x80) {
            extra = 0;
        } else if ((byte >> 5) == 0x6) {
            extra = 1;
        } else if ((byte >> 4) == 0xE) {
            extra = 2;
        } else if ((byte >> 3) == 0x1E) {
            extra = 3;
        }
        if (extra < 0 || i + extra >= text.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits, 0x1F for a two-byte sequence. For 0xC3 0xA9
        // that leaves 3, and (3 << 6) | 0x29 gives 0xE9.
        char32_t cp = extra == 0 ? byte : byte & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) valid = false;
            cp = (cp << 6) | (next & 0x3F);
        }
        // Only the lead byte is given up, so a good character right behind it survives: 0xC3
        // followed by 'A' gives U+FFFD, then 'A'.
        if (!valid || cp > 0x10FFFF) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

std::vector<std::string_view> LabelLayout::splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    if (text.empty()) return lines;
    std::size_t start = 0;
    while (true) {
        // Without a further '\n', end is npos and substr cuts the huge count at the text's end. A
        // trailing '\n' adds a last empty line: "a\n" gives "a" and "".
        std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

Size LabelLayout::boxSize(const std::vector<float>& lineWidths, float lineHeight, Size dimensions) {
    float widest = 0;
    for (float width : lineWidths)
        widest = std::max(widest, width);
    // Each side is chosen on its own: dimensions of 200 by 0 with three lines of height 20 give a
    // box of 200 by 60.
    return {dimensions.width > 0 ? dimensions.width : widest,
            dimensions.height > 0 ? dimensions.height : lineHeight * lineWidths.size()};
}

float LabelLayout::lineLeft(float lineWidth, float boxWidth, TextHAlignment alignment) {
    switch (alignment) {
        case TextHAlignment::LEFT:
            return 0;
        case TextHAlignment::CENTER:
            // Negative when the line is wider than the box, which spreads the overflow over both
            // sides: 120 in a box of 100 starts at -10.
            return (boxWidth - lineWidth) / 2;
        case TextHAlignment::RIGHT:
            return boxWidth - lineWidth;
    }
    return 0;
}

float LabelLayout::blockTop(int lineCount, float lineHeight, float boxHeight,
                            TextVAlignment alignment) {
    float blockHeight = lineHeight * lineCount;
    switch (alignment) {
        case TextVAlignment::TOP:
            return boxHeight;
        case TextVAlignment::CENTER:
            // Two lines of 20 in a box of 100 give 70, so the block covers 30 to 70.
            return (boxHeight + blockHeight) / 2;
        case TextVAlignment::BOTTOM:
            return blockHeight;
    }
    return boxHeight;
}

LabelLayout::LabelLayout(const BitmapFont& font, std::string_view text, TextHAlignment hAlignment,
                         TextVAlignment vAlignment, Size dimensions) {
    // First pass: each line's glyphs relative to its own left edge and top.
    struct Line {
        // The line's quads run from here to the next line's firstQuad; a line without quads shares
        // its index with the next.
        std::size_t firstQuad;
        float width;
    };
    std::vector<Line> lines;
    std::vector<float> widths;
    for (std::string_view lineText : splitLines(text)) {
        Line line{_quads.size(), 0};
        float pen = 0, inkLeft = 0, inkRight = 0;
        char32_t previous = 0;
        for (char32_t cp : decodeUtf8(lineText)) {
            const BitmapFontGlyph* glyph = font.findGlyph(cp);
            // A missing character leaves previous alone, so kerning then applies between its two
            // neighbours.
            if (!glyph) continue;
            if (previous) pen += font.getKerning(previous, cp);
            previous = cp;
            float left = pen + glyph->xOffset;
            if (glyph->width > 0 && glyph->height > 0) {
                // yOffset counts down from the line's top while y points up: offset 4 and height
                // 10 put the bottom edge at -14.
                _quads.push_back(
                    {glyph->page, Rect(glyph->x, glyph->y, glyph->width, glyph->height),
                     Rect(left, -glyph->yOffset - glyph->height, glyph->width, glyph->height)});
                inkLeft = std::min(inkLeft, left);
                inkRight = std::max(inkRight, left + glyph->width);
            }
            pen += glyph->xAdvance;
        }
        // Ink left of the pen's start widens the line to the left.
        for (std::size_t q = line.firstQuad; q < _quads.size(); ++q)
            _quads[q].dest.origin.x -= inkLeft;
        // With the pen at 30 and ink from -2 to 31, the width is 33.
        line.width = std::max(pen, inkRight) - inkLeft;
        lines.push_back(line);
        widths.push_back(line.width);
    }
    float lineHeight = font.getLineHeight();
    _size = boxSize(widths, lineHeight, dimensions);
    float top = blockTop(static_cast<int>(lines.size()), lineHeight, _size.height, vAlignment);
    for (std::size_t l = 0; l < lines.size(); ++l) {
        std::size_t end = l + 1 < lines.size() ? lines[l + 1].firstQuad : _quads.size();
        Vec2 shift(lineLeft(lines[l].width, _size.width, hAlignment), top - lineHeight * l);
        for (std::size_t q = lines[l].firstQuad; q < end; ++q)
            _quads[q].dest.origin += shift;
    }
}

}  // namespace engine
