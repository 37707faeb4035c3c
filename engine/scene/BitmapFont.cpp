#include "engine/scene/BitmapFont.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <string>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// Page ids index a vector: a hostile file must not make it huge.
constexpr int kMaxPages = 64;
// The last Unicode code point.
constexpr int kMaxCodePoint = 0x10FFFF;

// One line of the file: its tag and its key=value pairs (values may be quoted).
struct FntLine {
    std::string_view tag;
    std::map<std::string_view, std::string_view, std::less<>> values;
    // Set by number() when a value given is not a whole number.
    mutable bool malformed = false;

    int number(std::string_view key, int fallback = 0) const {
        auto it = values.find(key);
        if (it == values.end()) return fallback;
        int value = fallback;
        std::string_view text = it->second;
        auto result = std::from_chars(text.data(), text.data() + text.size(), value);
        if (result.ec != std::errc() || result.ptr != text.data() + text.size()) malformed = true;
        return result.ec == std::errc() ? value : fallback;
    }
    std::string_view text(std::string_view key) const {
        auto it = values.find(key);
        return it == values.end() ? std::string_view() : it->second;
    }
};

// The first reason a font cannot be right, kept for the log.
class FontFault {
  public:
    explicit FontFault(std::string* out) : _out(out) {}
    void note(const std::string& why) {
        if (_out && _out->empty()) *_out = why;
    }

  private:
    std::string* _out;
};

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

FntLine splitLine(std::string_view line) {
    FntLine out;
    std::size_t i = 0;
    auto skipSpaces = [&] {
        while (i < line.size() && isSpace(line[i]))
            ++i;
    };
    skipSpaces();
    std::size_t start = i;
    while (i < line.size() && !isSpace(line[i]))
        ++i;
    out.tag = line.substr(start, i - start);
    while (true) {
        skipSpaces();
        if (i >= line.size()) break;
        start = i;
        while (i < line.size() && line[i] != '=' && !isSpace(line[i]))
            ++i;
        std::string_view key = line.substr(start, i - start);
        if (i >= line.size() || line[i] != '=') continue;  // a bare word: no value
        ++i;
        std::string_view value;
        if (i < line.size() && line[i] == '"') {
            std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) close = line.size();
            value = line.substr(i + 1, close - i - 1);
            i = close < line.size() ? close + 1 : close;
        } else {
            start = i;
            while (i < line.size() && !isSpace(line[i]))
                ++i;
            value = line.substr(start, i - start);
        }
        out.values.emplace(key, value);
    }
    return out;
}

std::map<std::string, std::shared_ptr<const BitmapFont>>& cache() {
    static std::map<std::string, std::shared_ptr<const BitmapFont>> fonts;
    return fonts;
}

}  // namespace

std::optional<BitmapFont> BitmapFont::parse(std::string_view text, std::string* fault) {
    if (fault) fault->clear();
    FontFault faults(fault);
    BitmapFont font;
    bool haveCommon = false;
    // What the file counts, -1 where it does not say, and what it holds.
    int pageCount = -1, charCount = -1, kerningCount = -1;
    int pageWidth = 0, pageHeight = 0;
    int charLines = 0, kerningLines = 0;
    std::vector<BitmapFontGlyph> glyphs;
    std::vector<char32_t> glyphIds;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        FntLine line = splitLine(raw);
        if (line.tag == "common") {
            haveCommon = true;
            const int lineHeight = line.number("lineHeight"), base = line.number("base");
            if (lineHeight < 0 || base < 0) faults.note("a negative line height or base");
            font._lineHeight = std::max(0, lineHeight);
            font._base = std::max(0, base);
            pageCount = line.number("pages", -1);
            pageWidth = line.number("scaleW");
            pageHeight = line.number("scaleH");
        } else if (line.tag == "page") {
            int id = line.number("id", -1);
            if (id < 0 || id >= kMaxPages) {
                faults.note("page " + std::to_string(id) + " is out of range");
                continue;
            }
            if (font._pages.size() <= static_cast<std::size_t>(id)) font._pages.resize(id + 1);
            if (!font._pages[id].empty()) faults.note("page " + std::to_string(id) + " twice");
            font._pages[id] = std::string(line.text("file"));
        } else if (line.tag == "chars") {
            charCount = line.number("count", -1);
        } else if (line.tag == "kernings") {
            kerningCount = line.number("count", -1);
        } else if (line.tag == "char") {
            ++charLines;
            int id = line.number("id", -1);
            BitmapFontGlyph glyph{line.number("x"),        line.number("y"),
                                  line.number("width"),    line.number("height"),
                                  line.number("xoffset"),  line.number("yoffset"),
                                  line.number("xadvance"), line.number("page")};
            if (id < 0 || id > kMaxCodePoint) {
                faults.note("character " + std::to_string(id) + " is out of range");
                continue;
            }
            if (glyph.x < 0 || glyph.y < 0 || glyph.width < 0 || glyph.height < 0 ||
                glyph.page < 0) {
                faults.note("character " + std::to_string(id) + " has a negative size or place");
                continue;
            }
            glyphs.push_back(glyph);
            glyphIds.push_back(static_cast<char32_t>(id));
        } else if (line.tag == "kerning") {
            ++kerningLines;
            int first = line.number("first", -1), second = line.number("second", -1);
            if (first < 0 || second < 0 || first > kMaxCodePoint || second > kMaxCodePoint) {
                faults.note("a kerning pair out of range");
                continue;
            }
            font._kernings[kerningKey(first, second)] = line.number("amount");
        }
        if (line.malformed)
            faults.note("a value in its \"" + std::string(line.tag) + "\" line is not a number");
    }
    bool havePage = false;
    for (const std::string& page : font._pages)
        havePage = havePage || !page.empty();
    if (!haveCommon || !havePage) {
        // Not a font at all, which says more than any of its lines.
        if (fault) fault->clear();
        return std::nullopt;
    }

    const auto pagesNamed = static_cast<int>(
        std::count_if(font._pages.begin(), font._pages.end(), [](auto& p) { return !p.empty(); }));
    if (pageCount >= 0 && pagesNamed != pageCount)
        faults.note("it counts " + std::to_string(pageCount) + " pages but names " +
                    std::to_string(pagesNamed));
    if (charCount >= 0 && charLines != charCount)
        faults.note("it counts " + std::to_string(charCount) + " characters but holds " +
                    std::to_string(charLines));
    if (kerningCount >= 0 && kerningLines != kerningCount)
        faults.note("it counts " + std::to_string(kerningCount) + " kerning pairs but holds " +
                    std::to_string(kerningLines));
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const BitmapFontGlyph& glyph = glyphs[i];
        const std::string name = "character " + std::to_string(glyphIds[i]);
        // A glyph on a page that is not there cannot be drawn.
        if (static_cast<std::size_t>(glyph.page) >= font._pages.size() ||
            font._pages[glyph.page].empty()) {
            faults.note(name + " lies on page " + std::to_string(glyph.page) +
                        ", which the font does not name");
            continue;
        }
        if (pageWidth > 0 && pageHeight > 0 &&
            (glyph.width > pageWidth - glyph.x || glyph.height > pageHeight - glyph.y))
            faults.note(name + " reaches beyond its page");
        if (!font._glyphs.emplace(glyphIds[i], glyph).second) faults.note(name + " twice");
    }
    return font;
}

std::shared_ptr<const BitmapFont> BitmapFont::load(const std::string& fntFile) {
    FileUtils& files = FileUtils::getInstance();
    std::string fullPath = files.fullPathForFilename(fntFile);
    // Keyed by where the file is: the same name under other search paths is another font.
    // A font that cannot be read is remembered as null, so that each label asking for it
    // does not log again; a missing one under its name, since it has no place.
    std::string key = fullPath.empty() ? "missing:" + fntFile : fullPath;
    auto& fonts = cache();
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    std::optional<BitmapFont> font;
    std::string fault;
    if (!fullPath.empty()) font = parse(files.getStringFromFile(fullPath), &fault);
    if (!font) {
        ENGINE_LOG_ERROR("BitmapFont", "cannot read the bitmap font \"%s\"", fntFile.c_str());
        fonts.emplace(key, nullptr);
        return nullptr;
    }
    std::string folder = fullPath.substr(0, fullPath.find_last_of('/') + 1);
    for (std::string& page : font->_pages) {
        if (page.empty()) continue;
        if (!TextureCache::isContainedName(page)) {
            ENGINE_LOG_ERROR("BitmapFont",
                             "the bitmap font \"%s\" names a page outside its folder: \"%s\"",
                             fntFile.c_str(), page.c_str());
            fonts.emplace(key, nullptr);
            return nullptr;
        }
        page = folder + page;
    }
    // What can be used is used; the rest is a broken install, said once.
    if (!fault.empty()) {
        ENGINE_LOG_ERROR("BitmapFont", "the bitmap font \"%s\" cannot be right: %s",
                         fntFile.c_str(), fault.c_str());
    }
    auto shared = std::make_shared<const BitmapFont>(std::move(*font));
    fonts.emplace(key, shared);
    return shared;
}

void BitmapFont::purgeCache() {
    cache().clear();
}

const BitmapFontGlyph* BitmapFont::findGlyph(char32_t codePoint) const {
    auto it = _glyphs.find(codePoint);
    return it == _glyphs.end() ? nullptr : &it->second;
}

int BitmapFont::getKerning(char32_t first, char32_t second) const {
    auto it = _kernings.find(kerningKey(first, second));
    return it == _kernings.end() ? 0 : it->second;
}

}  // namespace engine
