/*
 * Checks how picture sizes are read from PNG and JPEG headers, and how PictureFile uses them to
 * refuse a picture before decoding it. The helpers at the top put together headers byte by byte,
 * so a case can claim any size without a file that large. PictureHeader::read is tested on these
 * strings alone; PictureFile::decode gets them too, along with whole pictures encoded in memory by
 * stb.
 */
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/PictureFile.h"
#include "engine/render/PictureHeader.h"

using engine::PictureFile;
using engine::PictureHeader;

namespace {

// Writes the lowest `bytes` bytes of the value, highest first: bigEndian(13, 4) gives 00 00 00 0D.
// Bits above them are dropped, so a length or side written in two bytes must not exceed 65535.
std::string bigEndian(std::uint32_t value, int bytes) {
    std::string out;
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8)
        out += static_cast<char>(value >> shift & 0xFF);
    return out;
}

// The signature and IHDR (its CRC left 0: the header reader does not check it, the decoder
// does).
std::string png(std::uint32_t width, std::uint32_t height, int depth = 8, int colourType = 6,
                const char* firstChunk = "IHDR") {
    // The 13 is the length of the chunk's data: two sides of four bytes, depth, colour type and
    // three zero bytes. The whole string is 33 bytes long, and its width ends at byte 20.
    return std::string("\x89PNG\r\n\x1a\n", 8) + bigEndian(13, 4) + firstChunk +
           bigEndian(width, 4) + bigEndian(height, 4) + static_cast<char>(depth) +
           static_cast<char>(colourType) + std::string(3, '\0') + bigEndian(0, 4);
}

// The length of a JPEG segment counts its own two bytes but not the marker: a body of 14 bytes is
// announced as 16.
std::string segment(unsigned char marker, const std::string& body) {
    return std::string{'\xFF', static_cast<char>(marker)} +
           bigEndian(static_cast<std::uint32_t>(body.size() + 2), 2) + body;
}

// The height goes before the width in a JPEG frame header, the reverse of this function's
// parameters and of PNG.
std::string frame(unsigned char marker, int width, int height, int precision = 8) {
    return segment(marker, static_cast<char>(precision) + bigEndian(height, 2) +
                               bigEndian(width, 2) + std::string("\x01\x01\x11\x00", 4));
}

const std::string kSoi("\xFF\xD8", 2);
// The lengths of these strings are given explicitly, since a literal with zero bytes inside would
// otherwise end at the first of them.
const std::string kJfif = segment(0xE0, std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14));
const std::string kQuantTable = segment(0xDB, std::string(65, '\x01'));

struct HeaderCase {
    const char* name;
    std::string bytes;
    /// The size and depth read, or none for a refusal.
    std::optional<PictureHeader> expected;
};

void PrintTo(const HeaderCase& c, std::ostream* out) {
    *out << c.name;
}

constexpr auto kPng = PictureHeader::Format::Png;
constexpr auto kJpeg = PictureHeader::Format::Jpeg;

class PictureHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

// The header gives the size the decoder would allocate for, whatever it claims; what cannot
// be a header of the two formats is refused with a reason.
TEST_P(PictureHeaderTest, ReadsTheSizeTheDecoderWouldUse) {
    const HeaderCase& c = GetParam();
    std::string reason;
    const std::optional<PictureHeader> header = PictureHeader::read(
        reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size(), reason);
    // Stops the test on a mismatch, so the fields below are read only when both sides hold a
    // header. The reason given for an unexpected refusal becomes the failure's text.
    ASSERT_EQ(header.has_value(), c.expected.has_value()) << reason;
    if (!header) {
        EXPECT_FALSE(reason.empty());
        return;
    }
    EXPECT_EQ(header->format, c.expected->format);
    EXPECT_EQ(header->width, c.expected->width);
    EXPECT_EQ(header->height, c.expected->height);
    EXPECT_EQ(header->bitDepth, c.expected->bitDepth);
}

// The reader sets no limit on size beyond the format's own: a PNG side of 0x7FFFFFFF is read and
// 0x80000000 refused. PngCutOff keeps 20 bytes and so loses the height. In JpegPaddedMarkers the
// frame gives up its first 0xFF, because the run of fill bytes before it already ends in one.
// JpegSegmentCutOff keeps 10 bytes, in which a segment announces 16 bytes but only 6 of them
// follow the marker.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureHeaderTest,
    ::testing::Values(
        HeaderCase{"PngHuge", png(60000, 60000), PictureHeader{kPng, 60000, 60000, 8}},
        HeaderCase{"PngWidest", png(0x7FFFFFFF, 1, 16, 0), PictureHeader{kPng, 0x7FFFFFFF, 1, 16}},
        HeaderCase{"PngPalette", png(3, 2, 4, 3), PictureHeader{kPng, 3, 2, 4}},
        HeaderCase{"PngNoWidth", png(0, 10), std::nullopt},
        HeaderCase{"PngBeyondItsStandard", png(0x80000000u, 10), std::nullopt},
        HeaderCase{"PngPaletteOf16Bits", png(4, 4, 16, 3), std::nullopt},
        HeaderCase{"PngUnknownColourType", png(4, 4, 8, 5), std::nullopt},
        HeaderCase{"PngOtherChunkFirst", png(4, 4, 8, 6, "tEXt"), std::nullopt},
        HeaderCase{"PngCutOff", png(60000, 60000).substr(0, 20), std::nullopt},
        HeaderCase{"JpegHuge", kSoi + kJfif + kQuantTable + frame(0xC0, 65535, 65535),
                   PictureHeader{kJpeg, 65535, 65535, 8}},
        HeaderCase{"JpegProgressive12Bits", kSoi + frame(0xC2, 640, 480, 12),
                   PictureHeader{kJpeg, 640, 480, 12}},
        // Bytes between segments, fill bytes, a stuffed zero and a restart marker are
        // skipped, as the decoder skips them.
        HeaderCase{"JpegPaddedMarkers",
                   kSoi + kJfif + std::string("junk\xFF\x00\xFF\xD3\xFF\xFF\xFF", 11) +
                       frame(0xC1, 300, 200).substr(1),
                   PictureHeader{kJpeg, 300, 200, 8}},
        // A table segment whose marker lies in the frame headers' range is not one.
        HeaderCase{"JpegHuffmanTableFirst",
                   kSoi + segment(0xC4, std::string(20, '\x02')) + frame(0xC0, 8, 9),
                   PictureHeader{kJpeg, 8, 9, 8}},
        HeaderCase{"JpegScanBeforeFrame", kSoi + kJfif + segment(0xDA, "\x01\x01\x00"),
                   std::nullopt},
        HeaderCase{"JpegEndBeforeFrame", kSoi + kJfif + "\xFF\xD9", std::nullopt},
        HeaderCase{"JpegNoHeight", kSoi + frame(0xC0, 640, 0), std::nullopt},
        HeaderCase{"JpegSegmentCutOff", (kSoi + kJfif).substr(0, 10), std::nullopt},
        HeaderCase{"JpegFrameCutShort", kSoi + segment(0xC0, "\x08\x01"), std::nullopt},
        HeaderCase{"Gif", "GIF89a\x01\x00\x01\x00", std::nullopt},
        HeaderCase{"Bitmap", "BM" + std::string(60, '\0'), std::nullopt},
        HeaderCase{"Empty", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

std::vector<unsigned char> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

// The callback through which stb hands over its output. It may be called several times for one
// picture, so it adds to the vector passed as context and never replaces what is there.
void appendTo(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    out->insert(out->end(), static_cast<unsigned char*>(data),
                static_cast<unsigned char*>(data) + size);
}

// A real picture file of `width` x `height` opaque grey pixels.
std::vector<unsigned char> encoded(int width, int height, bool bitmap = false) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4, 0x80);
    std::vector<unsigned char> out;
    // The PNG writer also takes the bytes from one row to the next, width x 4 for rows without
    // padding; the BMP writer has no such parameter.
    if (bitmap)
        stbi_write_bmp_to_func(appendTo, &out, width, height, 4, pixels.data());
    else
        stbi_write_png_to_func(appendTo, &out, width, height, 4, pixels.data(), width * 4);
    return out;
}

// Only the header is there: anything that got as far as the decoder would fail there, and
// one that decoded would claim the memory the header names.
TEST(PictureFile, RefusesAPictureLargerThanATextureFromItsHeaderAlone) {
    struct Case {
        const char* name;
        std::string header;
        int maxSide;
        int width, height;
    };
    // The case of too many pixels exceeds the total and not a side: 4097 x 4096 is 4096 pixels
    // more than the 4096 x 4096 that the next test decodes. The last case passes a lower limit of
    // 2048, which its width of 3000 exceeds.
    for (const Case& c : {
             Case{"huge PNG", png(60000, 60000), PictureFile::kMaxSide, 60000, 60000},
             Case{"huge JPEG", kSoi + kJfif + frame(0xC0, 65535, 65535), PictureFile::kMaxSide,
                  65535, 65535},
             Case{"one side too long", png(PictureFile::kMaxSide + 1, 1), PictureFile::kMaxSide,
                  PictureFile::kMaxSide + 1, 1},
             Case{"too many pixels", png(4097, 4096), PictureFile::kMaxSide, 4097, 4096},
             Case{"beyond the driver's limit", png(3000, 10), 2048, 3000, 10},
         }) {
        const PictureFile picture = PictureFile::decode(bytesOf(c.header), c.maxSide);
        EXPECT_EQ(picture.fault, PictureFile::Fault::TooLarge) << c.name << ": " << picture.reason;
        // A refused picture still reports the size it claimed, while its pixels stay empty.
        EXPECT_EQ(picture.width, c.width) << c.name;
        EXPECT_EQ(picture.height, c.height) << c.name;
        EXPECT_TRUE(picture.rgba.empty()) << c.name;
    }
}

TEST(PictureFile, DecodesPicturesAtTheLimits) {
    struct Case {
        int width, height;
    };
    for (const Case& c :
         {Case{PictureFile::kMaxSide, 1}, Case{1, PictureFile::kMaxSide}, Case{4096, 4096}}) {
        const PictureFile picture = PictureFile::decode(encoded(c.width, c.height));
        EXPECT_EQ(picture.fault, PictureFile::Fault::None) << c.width << " x " << c.height;
        EXPECT_EQ(picture.width, c.width);
        EXPECT_EQ(picture.height, c.height);
        // Four bytes a pixel: 4096 x 4096 comes to 67108864 bytes.
        EXPECT_EQ(picture.rgba.size(), static_cast<std::size_t>(c.width) * c.height * 4);
    }
}

// Pictures are PNG or JPEG; the decoders of other formats, with headers of their own, are
// never reached.
TEST(PictureFile, DecodesNoOtherFormat) {
    // A complete bitmap from the encoder, so it is the format that gets it refused and not damage
    // to the file.
    const PictureFile bitmap = PictureFile::decode(encoded(4, 4, true));
    EXPECT_EQ(bitmap.fault, PictureFile::Fault::Undecodable);
    EXPECT_NE(bitmap.reason.find("neither a PNG nor a JPEG"), std::string::npos) << bitmap.reason;
}

}  // namespace
