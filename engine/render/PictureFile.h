#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/TextureCoverage.h"

namespace engine {

/// A picture file (PNG or JPEG) decoded to 8-bit RGBA with straight alpha, rows top first,
/// with what a texture keeps of its pixels. Reading and decoding touch nothing shared, so a
/// picture may be decoded on any thread. Its header is read first: a picture larger than a
/// texture may be is refused before anything is decoded, so that no file can make the
/// decoder allocate more than kMaxPixels pixels.
struct PictureFile {
    /// Why there are no pixels.
    enum class Fault { None, Unreadable, Undecodable, Unconvertible, TooLarge };

    /// The longest side of any picture, whatever the GL driver allows (GL ES 2.0 guarantees
    /// 2048; ours stay far below).
    static constexpr int kMaxSide = 16384;
    /// The most pixels of any picture: 64 MiB decoded. The largest of ours has 1.7 million.
    static constexpr std::int64_t kMaxPixels = std::int64_t{4096} * 4096;

    std::vector<std::uint8_t> rgba;
    /// The size of the pixels; for Fault::TooLarge, the size the header claims.
    int width = 0;
    int height = 0;
    /// Where the pixels show anything, and whether every one is fully opaque.
    TextureCoverage coverage;
    bool opaque = false;
    Fault fault = Fault::None;
    /// The decoder's reason, for Fault::Undecodable.
    std::string reason;

    /// Reads and decodes the file at `fullPath` (a path FileUtils resolved).
    static PictureFile read(const std::string& fullPath, int maxSide = kMaxSide);
    /// Decodes the bytes of a picture file, unless its header says it is larger than
    /// `maxSide` on a side or kMaxPixels in all (Fault::TooLarge).
    static PictureFile decode(const std::vector<unsigned char>& bytes, int maxSide = kMaxSide);
    /// Whether a picture of this size can be a texture no side of which may be longer than
    /// `maxSide` (anything larger is a broken file).
    static bool sizeIsValid(int width, int height, int maxSide = kMaxSide);
    /// Whether all `width` x `height` RGBA pixels are fully opaque (none: false).
    static bool isOpaque(const std::uint8_t* rgba, int width, int height);
};

}  // namespace engine
