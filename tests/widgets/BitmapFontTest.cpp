/*
 * Checks how a text font description is parsed and how the parsed font is then used to place the
 * glyphs of a label. The parser tests start from the small font `kFont`, whole or with one edit,
 * and look at what is kept and what fault is reported. The layout tests use glyph sizes small
 * enough to work out each rectangle by hand. Layout rectangles have their origin at the bottom
 * left, with y going up, while the offsets in the font count down from the top of the line.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "CaseName.h"
#include "engine/scene/BitmapFont.h"
#include "engine/scene/LabelLayout.h"

using namespace engine;

namespace {

// Two glyphs of different widths, a kerning pair, and a space.
constexpr const char* kFont = R"(info face="Test Face" size=10 bold=0 padding=0,0,0,0 spacing=1,1
common lineHeight=12 base=10 scaleW=64 scaleH=32 pages=1 packed=0
page id=0 file="test font.png"
chars count=3
char id=65   x=1  y=2  width=6 height=8 xoffset=1  yoffset=2 xadvance=8 page=0 chnl=15
char id=66   x=9  y=2  width=4 height=10 xoffset=0 yoffset=0 xadvance=5 page=0 chnl=15
char id=32   x=0  y=0  width=0 height=0 xoffset=0  yoffset=0 xadvance=3 page=0 chnl=15
kernings count=1
kerning first=65 second=66 amount=-2
)";

// The path is joined at compile time, so TAVO_BINARY_DIR must be a string literal. If the file is
// missing, the failure is recorded and "" returned, which the parser rejects.
std::string readShippedFont() {
    std::ifstream in(TAVO_BINARY_DIR "/assets/res/ui_font.fnt", std::ios::binary);
    EXPECT_TRUE(in) << "the built assets have no ui_font.fnt";
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

BitmapFont parsed(const std::string& text = kFont) {
    auto font = BitmapFont::parse(text);
    EXPECT_TRUE(font.has_value());
    // A failed parse is already recorded above; the empty font lets the test run on instead of
    // reading an optional without a value.
    return font.value_or(BitmapFont{});
}

TEST(BitmapFont, ReadsCommonPagesGlyphsAndKerning) {
    BitmapFont font = parsed();
    EXPECT_EQ(font.getLineHeight(), 12);
    EXPECT_EQ(font.getBase(), 10);
    ASSERT_EQ(font.getPages().size(), 1u);
    EXPECT_EQ(font.getPages()[0], "test font.png");  // quoted value keeps its space
    const BitmapFontGlyph* a = font.findGlyph(U'A');
    ASSERT_NE(a, nullptr);
    // Comparing the fields as one array makes a failure print all seven together.
    EXPECT_EQ((std::array{a->x, a->y, a->width, a->height, a->xOffset, a->yOffset, a->xAdvance}),
              (std::array{1, 2, 6, 8, 1, 2, 8}));
    EXPECT_EQ(font.findGlyph(U'Z'), nullptr);
    EXPECT_EQ(font.getKerning(U'A', U'B'), -2);
    // Kerning depends on the order of the pair: the font gives A then B only, so B then A gets 0.
    EXPECT_EQ(font.getKerning(U'B', U'A'), 0);
}

TEST(BitmapFont, RejectsTextThatIsNotAFontAndSkipsBrokenLines) {
    EXPECT_FALSE(BitmapFont::parse("").has_value());
    EXPECT_FALSE(BitmapFont::parse("common lineHeight=12 base=10\n").has_value());  // no page
    EXPECT_FALSE(BitmapFont::parse("page id=0 file=\"a.png\"\n").has_value());      // no common
    // Windows line ends, a negative size, an absurd page id and a number that is not one.
    BitmapFont font = parsed(
        "common lineHeight=7 base=5\r\npage id=0 file=a.png\r\npage id=99999 file=b.png\r\n"
        "char id=67 x=0 y=0 width=-3 height=2 xadvance=4\r\n"
        "char id=68 x=zz y=0 width=3 height=2 xadvance=4\r\n");
    EXPECT_EQ(font.getLineHeight(), 7);
    // Page 99999 is dropped, which leaves a.png alone.
    EXPECT_EQ(font.getPages().size(), 1u);
    // The negative width costs the glyph its place in the font.
    EXPECT_EQ(font.findGlyph(U'C'), nullptr);
    ASSERT_NE(font.findGlyph(U'D'), nullptr);
    // An unreadable number counts as 0 and the glyph stays, unlike the one with a negative size.
    EXPECT_EQ(font.findGlyph(U'D')->x, 0);
}

// Each font is kFont with one line changed; the fault names what cannot be right, and what
// can still be used is kept.
TEST(BitmapFont, SaysWhatCannotBeRight) {
    struct Case {
        const char* from;
        const char* to;
        const char* fault;
        /// Whether "A" is still there.
        bool keepsA = true;
    };
    // Replaces the first match only, so `from` must be long enough to hit the intended line, with
    // the font's exact spacing. Text that is not found fails the test, as an unedited font would
    // check nothing.
    auto edited = [](std::string text, const Case& c) {
        std::size_t at = text.find(c.from);
        EXPECT_NE(at, std::string::npos) << c.from;
        return at == std::string::npos ? text : text.replace(at, std::string(c.from).size(), c.to);
    };
    // Some numbers sit just past a limit. 1114112 is 0x110000, one above the last Unicode code
    // point, so that character is dropped. At x=60 a width of 6 ends at 66 on a page 64 wide, yet
    // the glyph is kept. Turning the space into a second 65 still leaves an "A" to find.
    for (const Case& c : {
             Case{"chars count=3", "chars count=100000", "counts 100000 characters but holds 3"},
             Case{"kernings count=1", "kernings count=7", "counts 7 kerning pairs but holds 1"},
             Case{"pages=1", "pages=5", "counts 5 pages but names 1"},
             Case{"height=8 xoffset=1  yoffset=2 xadvance=8 page=0",
                  "height=8 xoffset=1  yoffset=2 xadvance=8 page=3",
                  "character 65 lies on page 3, which the font does not name", false},
             Case{"char id=65 ", "char id=1114112 ", "character 1114112 is out of range", false},
             Case{"char id=65 ", "char id=-65 ", "character -65 is out of range", false},
             Case{"x=1  y=2  width=6", "x=60 y=2  width=6", "character 65 reaches beyond its page"},
             Case{"char id=32 ", "char id=65 ", "character 65 twice"},
             Case{"page id=0 file=\"test font.png\"",
                  "page id=0 file=\"test font.png\"\npage id=0 file=\"other.png\"", "page 0 twice"},
             Case{"page id=0 file=\"test font.png\"",
                  "page id=0 file=\"test font.png\"\npage id=99999 file=\"b.png\"",
                  "page 99999 is out of range"},
             Case{"lineHeight=12", "lineHeight=-12", "a negative line height or base"},
             Case{"xadvance=8 page=0", "xadvance=8x page=0",
                  "a value in its \"char\" line is not a number"},
         }) {
        std::string fault;
        const std::optional<BitmapFont> font = BitmapFont::parse(edited(kFont, c), &fault);
        // A fault does not make the parse fail: each of these fonts still comes back.
        ASSERT_TRUE(font.has_value()) << c.to;
        // Only part of the message is compared, so the parser may say more around it.
        EXPECT_NE(fault.find(c.fault), std::string::npos) << c.to << "\ngave: " << fault;
        EXPECT_EQ(font->findGlyph(U'A') != nullptr, c.keepsA) << c.to;
        // No case edits B's line, so B has to survive every one of them.
        EXPECT_NE(font->findGlyph(U'B'), nullptr) << c.to;
    }
}

// The font the game ships is right, as are fonts that leave out what they need not say.
TEST(BitmapFont, ARightFontHasNoFault) {
    for (const std::string& text :
         {std::string(kFont),
          std::string("common lineHeight=10 base=8\npage id=0 file=a.png\n"
                      "char id=106 x=0 y=0 width=5 height=9 xadvance=3\n"),
          readShippedFont()}) {
        // Starts with text so that the check below proves the parser empties the string when there
        // is nothing to report.
        std::string fault = "not cleared";
        ASSERT_TRUE(BitmapFont::parse(text, &fault).has_value());
        EXPECT_EQ(fault, "") << text.substr(0, 80);
    }
}

TEST(LabelLayout, DecodesUtf8AndReplacesMalformedBytes) {
    // One character for each UTF-8 length, from one byte to four.
    EXPECT_EQ(LabelLayout::decodeUtf8("A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"),
              (std::u32string{U'A', 0xE9, 0x20AC, 0x1F600}));
    // The literal is split because a hex escape takes every hex digit after it, and "a" is one.
    // The last byte opens a two-byte sequence that the text ends without finishing.
    EXPECT_EQ(LabelLayout::decodeUtf8("\xFF"
                                      "a\xC3"),
              (std::u32string{0xFFFD, U'a', 0xFFFD}));
    // 0x28 cannot continue the sequence begun by 0xE2, so only 0xE2 is replaced and "(" is read
    // afresh; 0xA1 is then a continuation byte with no start.
    EXPECT_EQ(LabelLayout::decodeUtf8("\xE2\x28\xA1"), (std::u32string{0xFFFD, U'(', 0xFFFD}));
}

TEST(LabelLayout, PlacesGlyphsWithOffsetsAndKerning) {
    BitmapFont font = parsed();
    LabelLayout layout(font, "AB", TextHAlignment::LEFT, TextVAlignment::TOP, Size::ZERO);
    // A: ink 1..7; B after 8 - 2 kerning: ink 6..10, pen 11.
    EXPECT_EQ(layout.getSize(), Size(11, 12));
    ASSERT_EQ(layout.getQuads().size(), 2u);
    // The source is the glyph's place on its page exactly as the font states it; only the
    // destination is turned to y going up.
    EXPECT_EQ(layout.getQuads()[0].source, Rect(1, 2, 6, 8));
    EXPECT_EQ(layout.getQuads()[0].dest, Rect(1, 2, 6, 8));  // top 12 - yoffset 2
    // B has no offsets, so x is the pen, 8 - 2 = 6, and its bottom is 12 - 0 - 10 = 2.
    EXPECT_EQ(layout.getQuads()[1].dest, Rect(6, 2, 4, 10));
}

struct AlignCase {
    const char* name;
    TextHAlignment h;
    TextVAlignment v;
    Size dimensions;
    Size box;
    // The bottom-left of the first glyph ("A") of the second line.
    Vec2 secondLineA;
};

class LabelLayoutAlignment : public ::testing::TestWithParam<AlignCase> {};

TEST_P(LabelLayoutAlignment, PlacesEachLineInTheBox) {
    BitmapFont font = parsed();
    // Line one "AB AB" is 8-2+5+3+8-2+5 = 25 wide; line two "A" is 8.
    LabelLayout layout(font, "AB AB\nA", GetParam().h, GetParam().v, GetParam().dimensions);
    EXPECT_EQ(layout.getSize(), GetParam().box);
    // Spaces take up width but make no quad, so line one gives four and index 4 is the "A" of line
    // two.
    ASSERT_EQ(layout.getQuads().size(), 5u);
    EXPECT_EQ(layout.getQuads()[4].dest.origin, GetParam().secondLineA);
}

// The expected x is the line's start plus A's offset of 1: centred, (25 - 8) / 2 + 1 = 9.5; right,
// 25 - 8 + 1 = 18; in the box, 40 - 8 + 1 = 33 and (40 - 8) / 2 + 1 = 17. The expected y is 2
// above the block's bottom, which lies at 50 - 24 = 26 for the top, half of that, 13, for the
// middle and 0 for the bottom.
INSTANTIATE_TEST_SUITE_P(
    Cases, LabelLayoutAlignment,
    ::testing::Values(
        // Natural box: 25 x 24; second line's A top at 12, ink top 10, bottom 2.
        AlignCase{"Left", TextHAlignment::LEFT, TextVAlignment::TOP, Size::ZERO, {25, 24}, {1, 2}},
        AlignCase{
            "Centre", TextHAlignment::CENTER, TextVAlignment::TOP, Size::ZERO, {25, 24}, {9.5f, 2}},
        AlignCase{
            "Right", TextHAlignment::RIGHT, TextVAlignment::TOP, Size::ZERO, {25, 24}, {18, 2}},
        // Fixed box 40 x 50: the block of 24 sits at the top, middle or bottom.
        AlignCase{
            "BoxTopLeft", TextHAlignment::LEFT, TextVAlignment::TOP, {40, 50}, {40, 50}, {1, 28}},
        AlignCase{"BoxMiddleRight",
                  TextHAlignment::RIGHT,
                  TextVAlignment::CENTER,
                  {40, 50},
                  {40, 50},
                  {33, 15}},
        AlignCase{"BoxBottomCentre",
                  TextHAlignment::CENTER,
                  TextVAlignment::BOTTOM,
                  {40, 50},
                  {40, 50},
                  {17, 2}}),
    CaseName());

TEST(LabelLayout, EmptyTextHasNoBoxAndUnknownCharactersAreSkipped) {
    BitmapFont font = parsed();
    LabelLayout empty(font, "", TextHAlignment::LEFT, TextVAlignment::TOP, Size::ZERO);
    EXPECT_EQ(empty.getSize(), Size::ZERO);
    LabelLayout blankLines(font, "\n", TextHAlignment::LEFT, TextVAlignment::TOP, Size::ZERO);
    // A line break makes two lines even with nothing on them: 2 x 12 = 24 high and no width.
    EXPECT_EQ(blankLines.getSize(), Size(0, 24));
    LabelLayout unknown(font, "AxA", TextHAlignment::LEFT, TextVAlignment::TOP, Size::ZERO);
    EXPECT_EQ(unknown.getQuads().size(), 2u);
    // The "x" adds no advance either, so the width is 8 + 8.
    EXPECT_EQ(unknown.getSize().width, 16);
}

TEST(LabelLayout, InkLeftOfThePenWidensTheLine) {
    BitmapFont font = parsed(
        "common lineHeight=10 base=8\npage id=0 file=a.png\n"
        "char id=106 x=0 y=0 width=5 height=9 xoffset=-2 yoffset=1 xadvance=3\n");
    LabelLayout layout(font, "j", TextHAlignment::LEFT, TextVAlignment::TOP, Size::ZERO);
    // The ink runs from -2 to -2 + 5 = 3 and the pen also ends at 3, so the line is 5 wide, not 3.
    EXPECT_EQ(layout.getSize(), Size(5, 10));
    ASSERT_EQ(layout.getQuads().size(), 1u);
    // The glyph moves right by 2 to start at 0, and its bottom is 10 - 1 - 9 = 0.
    EXPECT_EQ(layout.getQuads()[0].dest, Rect(0, 0, 5, 9));
}

}  // namespace
