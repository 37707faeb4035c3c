/*
 * Checks Base64 both ways: known pairs, round trips over all byte values and many lengths, and
 * decoding of irregular text. Decoding gives an optional: foreign characters and absent padding
 * still yield bytes, but a lone character before padding yields no value at all.
 */
#include "engine/base/Base64.h"

#include <gtest/gtest.h>

#include <cstdlib>

using engine::Base64;

namespace {

// Holds std::string rather than char pointers, because one of the byte strings starts with a zero
// byte and needs an explicit length.
struct Vector {
    std::string bytes;
    std::string text;
};

// RFC 4648's test vectors cover every padding case; the last two reach "+" and "/".
const Vector kVectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
    {std::string("\xfb\xff", 2), "+/8="},
    {std::string("\x00\x10\x83", 3), "ABCD"},
};

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    for (const Vector& v : kVectors) {
        EXPECT_EQ(Base64::encode(v.bytes), v.text);
        EXPECT_EQ(Base64::decode(v.text), v.bytes) << v.text;
    }
}

TEST(Base64, RoundTripsEveryByteAndEveryLength) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(Base64::decode(Base64::encode(all)), all);

    // A fixed seed makes a failing length fail again on the next run.
    srand48(7);
    for (std::size_t length = 0; length <= 64; ++length) {
        std::string bytes;
        for (std::size_t i = 0; i < length; ++i)
            bytes += static_cast<char>(lrand48() & 0xff);
        std::string text = Base64::encode(bytes);
        // Every started group of three bytes takes four characters: length 0 gives 0, 1 gives 4, 4
        // gives 8 and 64 gives 88.
        EXPECT_EQ(text.size(), (length + 2) / 3 * 4);
        EXPECT_EQ(text.find_first_not_of(
                      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
                  std::string::npos);
        EXPECT_EQ(Base64::decode(text), bytes) << "length " << length;
    }
}

TEST(Base64, DecodingSkipsForeignCharactersAndStopsAtPadding) {
    struct Case {
        const char* text;
        const char* bytes;
    };
    // An unpadded end gives as many whole bytes as its bits fill: "Zm8" carries 18 bits, so two
    // bytes, and "Zg" 12 bits, so one.
    const Case cases[] = {
        {"Zm9v\r\nYmFy", "foobar"},  // line breaks inside
        {" Z m 9 v ", "foo"},
        {"Zm9v*Yg==", "foob"},
        {"Zg==Zm9v", "f"},  // nothing after the first "=" counts
        {"Zm9vYg=garbage", "foob"},
        {"Zm8", "fo"},  // unpadded: the whole bytes of the last group
        {"Zg", "f"},
        {"Zm9vY", "foo"},  // a lone trailing character holds no whole byte
        {"****", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Base64::decode(c.text), c.bytes) << c.text;
}

TEST(Base64, ALoneCharacterBeforePaddingCannotBeDecoded) {
    // The "Y" carries six bits, too few for a byte. Without padding it is dropped, as in "Zm9vY"
    // above; with padding the whole text is refused, even after a complete group or a skipped "*".
    for (const char* text : {"Y=", "Zm9vY=", "Zm9vY==", "Zm9v*Y="}) {
        EXPECT_FALSE(Base64::decode(text).has_value()) << text;
    }
}

}  // namespace
