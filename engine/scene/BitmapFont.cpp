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

// Keeps `why` as the reason a font cannot be right, unless there is one already.
void noteFault(std::string* fault, const std::string& why) {
    if (fault && fault->empty()) *fault = why;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// The value that starts at `i` (quoted, or up to the next space); `i` moves past it.
std::string_view readValue(std::string_view line, std::size_t& i) {
    if (i < line.size() && line[i] == '"') {
        std::size_t close = line.find('"', i + 1);
        if (close == std::string_view::npos) close = line.size();
        const std::string_view value = line.substr(i + 1, close - i - 1);
        i = close < line.size() ? close + 1 : close;
        return value;
    }
    const std::size_t start = i;
    while (i < line.size() && !isSpace(line[i]))
        ++i;
    return line.substr(start, i - start);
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
        out.values.emplace(key, readValue(line, i));
    }
    return out;
}

// The character of a "char" line and its glyph; null (noted) when it cannot be one.
std::optional<std::pair<char32_t, BitmapFontGlyph>> readGlyph(const FntLine& line,
                                                              std::string* fault) {
    const int id = line.number("id", -1);
    BitmapFontGlyph glyph{line.number("x"),        line.number("y"),       line.number("width"),
                          line.number("height"),   line.number("xoffset"), line.number("yoffset"),
                          line.number("xadvance"), line.number("page")};
    if (id < 0 || id > kMaxCodePoint) {
        noteFault(fault, "character " + std::to_string(id) + " is out of range");
        return std::nullopt;
    }
    if (glyph.x < 0 || glyph.y < 0 || glyph.width < 0 || glyph.height < 0 || glyph.page < 0) {
        noteFault(fault, "character " + std::to_string(id) + " has a negative size or place");
        return std::nullopt;
    }
    return std::pair{static_cast<char32_t>(id), glyph};
}

// Notes a count the file gives (-1: none) that differs from what it holds.
void checkCount(std::string* fault, int counted, int held, const char* between) {
    if (counted >= 0 && held != counted)
        noteFault(fault, "it counts " + std::to_string(counted) + between + std::to_string(held));
}

std::map<std::string, std::shared_ptr<const BitmapFont>>& cache() {
    static std::map<std::string, std::shared_ptr<const BitmapFont>> fonts;
    return fonts;
}

}  // namespace

// Reads a font's lines one by one, then checks what they add up to.
class BitmapFont::Reader {
  public:
    explicit Reader(std::string* fault) : _fault(fault) {}
    void read(const FntLine& line);
    /// The font, or null when the text is not a font at all.
    std::optional<BitmapFont> finish();

  private:
    void readCommon(const FntLine& line);
    void readPage(const FntLine& line);
    void readKerning(const FntLine& line);
    void placeGlyphs();
    // Keeps the first reason the font cannot be right.
    void note(const std::string& why) { noteFault(_fault, why); }

    std::string* _fault;
    BitmapFont _font;
    bool _haveCommon = false;
    // What the file counts, -1 where it does not say, and what it holds.
    int _pageCount = -1, _charCount = -1, _kerningCount = -1;
    int _pageWidth = 0, _pageHeight = 0;
    int _charLines = 0, _kerningLines = 0;
    std::vector<BitmapFontGlyph> _glyphs;
    std::vector<char32_t> _glyphIds;
};

void BitmapFont::Reader::read(const FntLine& line) {
    if (line.tag == "common") {
        readCommon(line);
    } else if (line.tag == "page") {
        readPage(line);
    } else if (line.tag == "chars") {
        _charCount = line.number("count", -1);
    } else if (line.tag == "kernings") {
        _kerningCount = line.number("count", -1);
    } else if (line.tag == "char") {
        ++_charLines;
        if (auto glyph = readGlyph(line, _fault)) {
            _glyphIds.push_back(glyph->first);
            _glyphs.push_back(glyph->second);
        }
    } else if (line.tag == "kerning") {
        readKerning(line);
    }
    if (line.malformed)
        note("a value in its \"" + std::string(line.tag) + "\" line is not a number");
}

void BitmapFont::Reader::readCommon(const FntLine& line) {
    _haveCommon = true;
    const int lineHeight = line.number("lineHeight"), base = line.number("base");
    if (lineHeight < 0 || base < 0) note("a negative line height or base");
    _font._lineHeight = std::max(0, lineHeight);
    _font._base = std::max(0, base);
    _pageCount = line.number("pages", -1);
    _pageWidth = line.number("scaleW");
    _pageHeight = line.number("scaleH");
}

void BitmapFont::Reader::readPage(const FntLine& line) {
    const int id = line.number("id", -1);
    if (id < 0 || id >= kMaxPages) {
        note("page " + std::to_string(id) + " is out of range");
        return;
    }
    std::vector<std::string>& pages = _font._pages;
    if (pages.size() <= static_cast<std::size_t>(id)) pages.resize(id + 1);
    if (!pages[id].empty()) note("page " + std::to_string(id) + " twice");
    pages[id] = std::string(line.text("file"));
}

void BitmapFont::Reader::readKerning(const FntLine& line) {
    ++_kerningLines;
    const int first = line.number("first", -1), second = line.number("second", -1);
    if (first < 0 || second < 0 || first > kMaxCodePoint || second > kMaxCodePoint) {
        note("a kerning pair out of range");
        return;
    }
    _font._kernings[kerningKey(first, second)] = line.number("amount");
}

std::optional<BitmapFont> BitmapFont::Reader::finish() {
    const std::vector<std::string>& pages = _font._pages;
    const auto pagesNamed = static_cast<int>(
        std::count_if(pages.begin(), pages.end(), [](auto& p) { return !p.empty(); }));
    if (!_haveCommon || pagesNamed == 0) {
        // Not a font at all, which says more than any of its lines.
        if (_fault) _fault->clear();
        return std::nullopt;
    }
    checkCount(_fault, _pageCount, pagesNamed, " pages but names ");
    checkCount(_fault, _charCount, _charLines, " characters but holds ");
    checkCount(_fault, _kerningCount, _kerningLines, " kerning pairs but holds ");
    placeGlyphs();
    return std::move(_font);
}

void BitmapFont::Reader::placeGlyphs() {
    const std::vector<std::string>& pages = _font._pages;
    for (std::size_t i = 0; i < _glyphs.size(); ++i) {
        const BitmapFontGlyph& glyph = _glyphs[i];
        const std::string name = "character " + std::to_string(_glyphIds[i]);
        // A glyph on a page that is not there cannot be drawn.
        if (static_cast<std::size_t>(glyph.page) >= pages.size() || pages[glyph.page].empty()) {
            note(name + " lies on page " + std::to_string(glyph.page) +
                 ", which the font does not name");
            continue;
        }
        if (_pageWidth > 0 && _pageHeight > 0 &&
            (glyph.width > _pageWidth - glyph.x || glyph.height > _pageHeight - glyph.y))
            note(name + " reaches beyond its page");
        if (!_font._glyphs.emplace(_glyphIds[i], glyph).second) note(name + " twice");
    }
}

std::optional<BitmapFont> BitmapFont::parse(std::string_view text, std::string* fault) {
    if (fault) fault->clear();
    Reader reader(fault);
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        reader.read(splitLine(raw));
    }
    return reader.finish();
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
