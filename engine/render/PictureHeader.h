#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

/// What a picture file says about itself before any pixel is decoded: its format and size.
/// A picture is judged by this alone, so that one whose header claims a size no texture can
/// have costs nothing to refuse.
struct PictureHeader {
    /// The formats pictures come in; nothing else is decoded.
    enum class Format { Png, Jpeg };

    Format format = Format::Png;
    int width = 0;
    int height = 0;
    /// Bits per sample: 1, 2, 4, 8 or 16 for PNG, 8 or 12 for JPEG.
    int bitDepth = 0;

    /// Reads the header at the start of `bytes` as the decoders will: a PNG's signature and
    /// IHDR chunk, or a JPEG's markers up to its frame header (SOFn). Empty, with `reason`,
    /// for anything else, or a header cut off or not as its format defines it.
    static std::optional<PictureHeader> read(const unsigned char* bytes, std::size_t size,
                                             std::string& reason);
};

}  // namespace engine
