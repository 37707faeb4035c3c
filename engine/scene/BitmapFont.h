#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

/// One character of a bitmap font, in pixels of its page picture (origin top-left, y down).
struct BitmapFontGlyph {
    /// The glyph's rectangle in its page.
    int x = 0, y = 0, width = 0, height = 0;
    /// From the pen position to the picture's left edge, and from the line's top to its top.
    int xOffset = 0, yOffset = 0;
    /// How far the pen moves after this character.
    int xAdvance = 0;
    /// The page picture holding it.
    int page = 0;
};

/// A bitmap font in the BMFont text format: a ".fnt" description and its page pictures.
class BitmapFont {
  public:
    /// Reads the text of a ".fnt" file. Page names are kept as written (relative to the
    /// file's folder). Empty when the text holds no "common" line or no page. Lines that
    /// cannot be used are left out: a character out of range, of a negative size or on a page
    /// the font does not name, a second one of the same id. `fault`, when given, is set to
    /// the first thing that cannot be right (one of those, a count that is not what the
    /// file holds, a glyph beyond the page's size, a value that is not a number), or "" (also
    /// for text that is not a font).
    static std::optional<BitmapFont> parse(std::string_view text, std::string* fault = nullptr);
    /// Reads `fntFile` through the file search paths once per file found and keeps it; page
    /// names become paths beside the file. Null when it is missing, not a font, or names a
    /// page outside its folder: logged on the first request only. A font with a fault is
    /// kept, what cannot be used left out, and its fault logged on the first request.
    static std::shared_ptr<const BitmapFont> load(const std::string& fntFile);
    /// Forgets every loaded font.
    static void purgeCache();

    /// Distance between the tops of two lines.
    int getLineHeight() const { return _lineHeight; }
    /// Distance from a line's top to its base line.
    int getBase() const { return _base; }
    /// The page pictures by page id.
    const std::vector<std::string>& getPages() const { return _pages; }
    /// The glyph of `codePoint`, or null when the font lacks it.
    const BitmapFontGlyph* findGlyph(char32_t codePoint) const;
    /// The extra pen movement between `first` and `second` (usually negative), 0 if none.
    int getKerning(char32_t first, char32_t second) const;

  private:
    class Reader;

    static std::uint64_t kerningKey(char32_t first, char32_t second) {
        return (std::uint64_t{first} << 32) | second;
    }

    int _lineHeight = 0;
    int _base = 0;
    std::vector<std::string> _pages;
    std::unordered_map<char32_t, BitmapFontGlyph> _glyphs;
    std::unordered_map<std::uint64_t, int> _kernings;
};

}  // namespace engine
