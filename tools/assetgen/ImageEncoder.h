#pragma once

#include <vector>

class Canvas;

/// Turns pictures into the bytes of their files.
class ImageEncoder {
  public:
    /// An 8-bit RGBA PNG with straight alpha.
    static std::vector<unsigned char> png(const Canvas& canvas);
    /// A baseline JPEG of the colour channels (alpha is dropped), at `quality` 1 to 100.
    static std::vector<unsigned char> jpg(const Canvas& canvas, int quality);
};
