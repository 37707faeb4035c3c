/*
 * Reads the font's text description into tagged records and checks them against the page picture
 * and the texts to be printed. The fixture parses the file afresh for each test and keeps the
 * common line, the page's path and the glyphs by character code. The tests then compare these with
 * the decoded page, down to the alpha of single pixels.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "AssetManifest.h"
#include "AssetTree.h"
#include "Picture.h"

namespace {

// One line of the font file: its tag and key=value pairs (quotes removed).
struct Record {
    std::string tag;
    std::map<std::string, std::string> values;
    // A missing key gives -1, so checks such as `w > 0` or `x >= 0` fail on it. A value that does
    // not begin with a number makes std::stoi throw.
    int number(const std::string& key) const {
        const auto it = values.find(key);
        return it == values.end() ? -1 : std::stoi(it->second);
    }
};

std::vector<Record> readFont(const std::string& text) {
    std::vector<Record> out;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        Record r;
        words >> r.tag;
        std::string pair;
        while (words >> pair) {
            const size_t eq = pair.find('=');
            if (eq == std::string::npos) continue;
            std::string value = pair.substr(eq + 1);
            // The closing quote goes with the opening one: `"font.png"` has 10 characters, and the
            // 8 from index 1 are kept.
            if (value.size() >= 2 && value.front() == '"')
                value = value.substr(1, value.size() - 2);
            r.values[pair.substr(0, eq)] = value;
        }
        // A blank line is kept too, with an empty tag that matches nothing in SetUp.
        out.push_back(r);
    }
    return out;
}

class UiFont : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto file = asset_tree::path(manifest::kFont);
        for (const Record& r : readFont(asset_tree::text(file))) {
            if (r.tag == "common") common = r;
            // The page is named relative to the font file's folder; `at` throws if the line names
            // no file.
            if (r.tag == "page") pageFile = file.parent_path() / r.values.at("file");
            if (r.tag == "char") glyphs[r.number("id")] = r;
        }
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can count on
        // both lines being there.
        ASSERT_FALSE(common.tag.empty()) << "no common line";
        ASSERT_FALSE(pageFile.empty()) << "no page line";
    }
    Record common;
    std::filesystem::path pageFile;
    std::map<int, Record> glyphs;
};

TEST_F(UiFont, PageMatchesTheFontsDescription) {
    const Picture page(pageFile);
    ASSERT_TRUE(page.valid()) << pageFile;
    EXPECT_EQ(page.width(), common.number("scaleW"));
    EXPECT_EQ(page.height(), common.number("scaleH"));
    // The fixture keeps one page path, and the glyph checks look only in that picture.
    EXPECT_EQ(common.number("pages"), 1);
    EXPECT_GT(common.number("lineHeight"), common.number("base"));
    EXPECT_GT(common.number("base"), 0);
}

TEST_F(UiFont, HasEveryCharacterTheGamePrints) {
    for (const std::string& text : manifest::fontTexts()) {
        // Unsigned, since a plain char may be negative above 127 and would then never match a
        // glyph's id.
        for (unsigned char c : text) {
            EXPECT_TRUE(glyphs.count(c)) << "'" << c << "' of \"" << text << "\"";
        }
    }
}

TEST_F(UiFont, GlyphsLieInsideThePageAndShowInk) {
    const Picture page(pageFile);
    ASSERT_TRUE(page.valid());
    for (const auto& [code, g] : glyphs) {
        EXPECT_GT(g.number("xadvance"), 0) << code;
        const int x = g.number("x"), y = g.number("y"), w = g.number("width"),
                  h = g.number("height");
        // A space needs an advance but no ink or size, so it leaves after the advance check.
        if (code == ' ') continue;
        // Must be fatal: Picture::at does not check its bounds, and the ink loop below reads the
        // whole rectangle.
        ASSERT_TRUE(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= page.width() &&
                    y + h <= page.height())
            << "glyph " << code << " outside the page";
        // Two pixels of overhang are allowed: with a line height of 40 and a yoffset of 5, a
        // height of 37 passes and 38 fails.
        EXPECT_LE(g.number("yoffset") + h, common.number("lineHeight") + 2) << code;
        int ink = 0;
        for (int py = y; py < y + h; ++py) {
            for (int px = x; px < x + w; ++px)
                ink += page.at(px, py, 3) > 128;
        }
        EXPECT_GT(ink, 0) << "glyph " << code << " is blank";
    }
}

}  // namespace
