#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/LabelLayout.h"

namespace engine {

/// Text drawn into a picture: white, its coverage in alpha; rows from the top.
struct SystemFontBitmap {
    /// The picture's size in pixels.
    int width = 0;
    int height = 0;
    /// width * height pixels, 4 bytes each (red, green, blue, alpha).
    std::vector<std::uint8_t> rgba;
};

/// Draws text with a TrueType font (SDL_ttf) on the processor: no GL needed.
class LabelSystemFont {
  public:
    /// The font used for any name that is not a TrueType file of the game.
    static constexpr const char* kDefaultFontFile =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    /// The file to open for the font `name`: a ".ttf" found through the search paths (or an
    /// absolute one that exists), else the default font (a ".ttf" not found is logged once).
    static std::string resolveFontFile(const std::string& name);
    /// Forgets which fonts were reported, so that the next fault with one is logged again.
    static void forgetReported();
    /// Draws `text` at `size` (pixels per em, rounded) in lines split at '\n', each line
    /// placed by the alignments in a box of `dimensions` (where non-zero, else just large
    /// enough). Empty when the font cannot be opened (logged once per file); an empty text
    /// gives an empty picture.
    static std::optional<SystemFontBitmap> render(std::string_view text,
                                                  const std::string& fontFile, float size,
                                                  TextHAlignment hAlignment,
                                                  TextVAlignment vAlignment, Size dimensions);
};

}  // namespace engine
