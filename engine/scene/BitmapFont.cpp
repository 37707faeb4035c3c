#include "engine/scene/BitmapFont.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// Page ids index a vector: a hostile file must not make it huge.
constexpr int kMaxPages = 64;

// One line of the file: its tag and its key=value pairs (values may be quoted).
struct FntLine {
    std::string_view tag;
    std::map<std::string_view, std::string_view, std::less<>> values;

    int number(std::string_view key, int fallback = 0) const {
        auto it = values.find(key);
        if (it == values.end()) return fallback;
        int value = fallback;
        std::string_view text = it->second;
        auto result = std::from_chars(text.data(), text.data() + text.size(), value);
        return result.ec == std::errc() ? value : fallback;
    }
    std::string_view text(std::string_view key) const {
        auto it = values.find(key);
        return it == values.end() ? std::string_view() : it->second;
    }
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

std::optional<BitmapFont> BitmapFont::parse(std::string_view text) {
    BitmapFont font;
    bool haveCommon = false;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        FntLine line = splitLine(raw);
        if (line.tag == "common") {
            haveCommon = true;
            font._lineHeight = std::max(0, line.number("lineHeight"));
            font._base = std::max(0, line.number("base"));
        } else if (line.tag == "page") {
            int id = line.number("id", -1);
            if (id < 0 || id >= kMaxPages) continue;
            if (font._pages.size() <= static_cast<std::size_t>(id)) font._pages.resize(id + 1);
            font._pages[id] = std::string(line.text("file"));
        } else if (line.tag == "char") {
            int id = line.number("id", -1);
            BitmapFontGlyph glyph{line.number("x"),        line.number("y"),
                                  line.number("width"),    line.number("height"),
                                  line.number("xoffset"),  line.number("yoffset"),
                                  line.number("xadvance"), line.number("page")};
            if (id < 0 || glyph.x < 0 || glyph.y < 0 || glyph.width < 0 || glyph.height < 0 ||
                glyph.page < 0) {
                continue;
            }
            font._glyphs[static_cast<char32_t>(id)] = glyph;
        } else if (line.tag == "kerning") {
            int first = line.number("first", -1), second = line.number("second", -1);
            if (first < 0 || second < 0) continue;
            font._kernings[kerningKey(first, second)] = line.number("amount");
        }
    }
    bool havePage = false;
    for (const std::string& page : font._pages)
        havePage = havePage || !page.empty();
    if (!haveCommon || !havePage) return std::nullopt;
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
    if (!fullPath.empty()) font = parse(files.getStringFromFile(fullPath));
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
