#include "engine/render/PictureHeader.h"

#include <cstdint>
#include <cstring>

namespace engine {
namespace {

constexpr unsigned char kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t bigEndian32(const unsigned char* at) {
    return std::uint32_t{at[0]} << 24 | std::uint32_t{at[1]} << 16 | std::uint32_t{at[2]} << 8 |
           at[3];
}

int bigEndian16(const unsigned char* at) {
    return at[0] << 8 | at[1];
}

// The bit depths the PNG standard allows for each colour type.
bool isPngDepth(int colourType, int depth) {
    switch (colourType) {
        case 0:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2:
        case 4:
        case 6:
            return depth == 8 || depth == 16;
        default:
            return false;
    }
}

std::optional<PictureHeader> refuse(std::string& reason, const char* why) {
    reason = why;
    return std::nullopt;
}

// The signature, then IHDR, which must be the first chunk.
std::optional<PictureHeader> readPng(const unsigned char* bytes, std::size_t size,
                                     std::string& reason) {
    constexpr std::size_t kIhdrEnd = sizeof kPngSignature + 8 + 13;
    if (size < kIhdrEnd) return refuse(reason, "its PNG header is cut off");
    const unsigned char* chunk = bytes + sizeof kPngSignature;
    if (bigEndian32(chunk) != 13 || std::memcmp(chunk + 4, "IHDR", 4) != 0)
        return refuse(reason, "its PNG header does not begin with IHDR");
    const unsigned char* ihdr = chunk + 8;
    const std::uint32_t width = bigEndian32(ihdr);
    const std::uint32_t height = bigEndian32(ihdr + 4);
    const int depth = ihdr[8];
    const int colourType = ihdr[9];
    // The standard's own bound on each side; the size limits come later.
    constexpr std::uint32_t kPngMaxSide = 0x7FFFFFFF;
    if (width == 0 || height == 0 || width > kPngMaxSide || height > kPngMaxSide)
        return refuse(reason, "its PNG header gives no valid size");
    if (!isPngDepth(colourType, depth) || ihdr[10] != 0 || ihdr[11] != 0 || ihdr[12] > 1)
        return refuse(reason, "its PNG header gives no valid pixel layout");
    return PictureHeader{PictureHeader::Format::Png, static_cast<int>(width),
                         static_cast<int>(height), depth};
}

bool isFrameHeader(unsigned char marker) {
    // SOF0 to SOF15, but for DHT (C4), JPG (C8) and DAC (CC), which share the range.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The picture's size from a frame header segment of `length` bytes (its length field on).
std::optional<PictureHeader> readJpegFrame(const unsigned char* segment, std::size_t length,
                                           std::string& reason) {
    if (length < 8) return refuse(reason, "its JPEG frame header is cut short");
    const int precision = segment[2];
    const int height = bigEndian16(segment + 3);
    const int width = bigEndian16(segment + 5);
    // A height of 0 would be given after the first scan (DNL), which we do not read.
    if (width == 0 || height == 0) return refuse(reason, "its JPEG header gives no valid size");
    return PictureHeader{PictureHeader::Format::Jpeg, width, height, precision};
}

// Where the marker byte after `at` is: past the bytes between segments and the fill bytes.
std::size_t skipToMarker(const unsigned char* bytes, std::size_t size, std::size_t at) {
    while (at < size && bytes[at] != 0xFF)
        ++at;
    while (at < size && bytes[at] == 0xFF)
        ++at;
    return at;
}

// The markers from SOI on, up to the first frame header, found the way the JPEG decoder
// finds them: bytes between segments are skipped, as are fill bytes (0xFF runs), stuffed
// zeros and the markers without a segment (RSTn, TEM).
std::optional<PictureHeader> readJpeg(const unsigned char* bytes, std::size_t size,
                                      std::string& reason) {
    std::size_t at = 2;
    while (true) {
        at = skipToMarker(bytes, size, at);
        if (at >= size) return refuse(reason, "its JPEG header is cut off");
        const unsigned char marker = bytes[at++];
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA)
            return refuse(reason, "its JPEG header has no frame before its data");
        if (size - at < 2) return refuse(reason, "its JPEG header is cut off");
        const auto length = static_cast<std::size_t>(bigEndian16(bytes + at));
        if (length < 2) return refuse(reason, "its JPEG header has a segment of no length");
        if (size - at < length) return refuse(reason, "its JPEG header is cut off");
        if (isFrameHeader(marker)) return readJpegFrame(bytes + at, length, reason);
        at += length;
    }
}

}  // namespace

std::optional<PictureHeader> PictureHeader::read(const unsigned char* bytes, std::size_t size,
                                                 std::string& reason) {
    if (size >= sizeof kPngSignature &&
        std::memcmp(bytes, kPngSignature, sizeof kPngSignature) == 0)
        return readPng(bytes, size, reason);
    if (size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8) return readJpeg(bytes, size, reason);
    return refuse(reason, "it is neither a PNG nor a JPEG picture");
}

}  // namespace engine
