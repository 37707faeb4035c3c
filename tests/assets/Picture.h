#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

/// A picture file decoded to 8-bit RGBA (straight alpha, top row first).
class Picture {
  public:
    /// Decodes `file`; `valid()` tells whether it could.
    explicit Picture(const std::filesystem::path& file);

    /// Whether the file was decoded.
    bool valid() const { return _pixels != nullptr; }
    /// Width in pixels.
    int width() const { return _width; }
    /// Height in pixels.
    int height() const { return _height; }
    /// Channel `c` (0 red ... 3 alpha) of pixel (x, y), y counting down from the top row.
    std::uint8_t at(int x, int y, int c) const { return _pixels.get()[(y * _width + x) * 4 + c]; }
    /// The pixel's luminance, 0 to 255.
    double luminance(int x, int y) const {
        return 0.299 * at(x, y, 0) + 0.587 * at(x, y, 1) + 0.114 * at(x, y, 2);
    }

  private:
    struct Free {
        void operator()(unsigned char* p) const;
    };
    std::unique_ptr<unsigned char, Free> _pixels;
    int _width = 0;
    int _height = 0;
};
