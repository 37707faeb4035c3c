#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/TextureCoverage.h"

namespace engine {

/// A picture file (PNG or JPEG) decoded to 8-bit RGBA with straight alpha, rows top first,
/// with what a texture keeps of its pixels. Reading and decoding touch nothing shared, so a
/// picture may be decoded on any thread.
struct PictureFile {
    /// Why there are no pixels.
    enum class Fault { None, Unreadable, Undecodable, Unconvertible };

    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
    /// Where the pixels show anything, and whether every one is fully opaque.
    TextureCoverage coverage;
    bool opaque = false;
    Fault fault = Fault::None;
    /// The decoder's reason, for Fault::Undecodable.
    std::string reason;

    /// Reads and decodes the file at `fullPath` (a path FileUtils resolved).
    static PictureFile read(const std::string& fullPath);
    /// Decodes the bytes of a picture file.
    static PictureFile decode(const std::vector<unsigned char>& bytes);
    /// Whether a picture of this size can be a texture (anything larger is a broken file).
    static bool sizeIsValid(int width, int height);
    /// Whether all `width` x `height` RGBA pixels are fully opaque (none: false).
    static bool isOpaque(const std::uint8_t* rgba, int width, int height);
};

}  // namespace engine
