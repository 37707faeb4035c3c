/*
 * Pins down the text encoding used for saved values and the splitting of delimited text. Encoding
 * is Base64 followed by an exchange of characters that leaves the last three in place, and
 * decoding undoes both. The expected values are exact, because files already saved depend on them.
 */
#include "data/StringUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(StringUtil, EncodesTheWorkedExamples) {
    struct Case {
        const char* text;
        const char* encoded;
    };
    // "12345" is "MTIzNDU=" in Base64; the exchange swaps positions 0-4 and 1-3.
    const Case cases[] = {
        {"", ""}, {"0", "MA=="}, {"abc", "YWJj"}, {"150", "MTUw"}, {"12345", "NzITMDU="},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringUtil::encodeData(c.text), c.encoded) << c.text;
        EXPECT_EQ(StringUtil::decodeData(c.encoded), c.text) << c.encoded;
    }
}

TEST(StringUtil, ExchangeLeavesTheLastThreeCharactersOfBase64InPlace) {
    // 12 bytes give 16 Base64 characters: the first 13 are reversed, the last three stay.
    std::string text = "hello, world";
    std::string base64 = "aGVsbG8sIHdvcmxk";
    // Skipping three characters from the back starts at index 12, so this is characters 12 down to
    // 0.
    std::string expected(base64.rbegin() + 3, base64.rend());
    expected += base64.substr(13);
    EXPECT_EQ(StringUtil::encodeData(text), expected);
}

TEST(StringUtil, ExchangeOfAnOddLengthSwapsOnlyTheFirstPairs) {
    // Nine characters swap 0-5 and 1-4 only; "MTIzNDU=*" (with a character Base64 ignores)
    // is the exchange of this text.
    EXPECT_EQ(StringUtil::decodeData("DNIzTMU=*"), "12345");
}

TEST(StringUtil, RoundTripsAnyBytesOfAnyLength) {
    // A fixed seed makes a failure repeatable. The lengths from 0 to 64 cover all three kinds of
    // Base64 padding.
    srand48(11);
    for (std::size_t length = 0; length <= 64; ++length) {
        std::string bytes;
        for (std::size_t i = 0; i < length; ++i)
            bytes += static_cast<char>(lrand48() & 0xff);
        EXPECT_EQ(StringUtil::decodeData(StringUtil::encodeData(bytes)), bytes) << length;
    }
    std::string longText;
    for (int line = 0; line < 2000; ++line)
        longText += std::to_string(line) + "\t" + "42\r\n";
    std::string encoded = StringUtil::encodeData(longText);
    EXPECT_NE(encoded.find_first_not_of("="), std::string::npos);
    EXPECT_EQ(StringUtil::decodeData(encoded), longText);
}

TEST(StringUtil, TextThatCannotBeDecodedGivesEmpty) {
    // "A=" carries six bits, too few for a byte. Skipping the "=" in "Y=Z" would leave enough for
    // one, so the empty result shows it is not skipped.
    for (const char* text : {"", "A=", "*", "Y=Z", "===="}) {
        EXPECT_EQ(StringUtil::decodeData(text), "") << text;
    }
}

TEST(StringUtil, SplitDropsOneCharacterAfterEachPiece) {
    struct Case {
        const char* text;
        const char* delimiter;
        std::vector<std::string> pieces;
    };
    // One character is dropped per cut, however long the delimiter is, so "\r\n" leaves its "\n"
    // on the next piece. A delimiter at the very start of what remains does not cut.
    const Case cases[] = {
        {"a\tb\tc", "\t", {"a", "b", "c"}},
        {"a\t", "\t", {"a"}},
        {"a\t\tb", "\t", {"a", "\tb"}},
        {"\ta", "\t", {"\ta"}},
        {"a\r\nb\r\nc", "\r\n", {"a", "\nb", "\nc"}},
        {"a\r\nb\r\n", "\r\n", {"a", "\nb", "\n"}},
        {"", "\t", {}},
        {"abc", "\t", {"abc"}},
        {"100\t200\r\nx103", "\r\n", {"100\t200", "\nx103"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringUtil::split(c.text, c.delimiter), c.pieces) << c.text;
    }
}

}  // namespace
