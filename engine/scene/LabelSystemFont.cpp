/*
 * Draws text on the processor with SDL_ttf into one RGBA picture, and maps font names to files.
 * render() opens the font anew on each call, draws every non-empty line onto a surface of its own,
 * sizes the box with LabelLayout's static steps and then merges the surfaces' alpha into the
 * picture. Name lookup and font opening share one set of reported names, so a repeated fault stays
 * quiet until forgetReported() empties it.
 */
#include "engine/scene/LabelSystemFont.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// Lets a unique_ptr close the font on every way out of render(). A unique_ptr does not call its
// deleter for null, so a failed open needs no special care.
struct FontCloser {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
struct SurfaceFreer {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFreer>;

// SDL_ttf draws at most this many pixels per em without trouble; larger asks are clamped.
constexpr int kMaxPointSize = 512;

bool endsWith(const std::string& text, std::string_view suffix) {
    // The length test must come first: with a text shorter than the suffix, the unsigned
    // subtraction would wrap round.
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Copies the coverage of a line drawn by SDL_ttf into the label's picture at (left, top).
void blitCoverage(const SDL_Surface& line, int left, int top, SystemFontBitmap& out) {
    const SDL_PixelFormat& format = *line.format;
    for (int y = 0; y < line.h; ++y) {
        int outY = top + y;
        // Rows and, below, columns outside the picture are skipped, so text larger than a fixed
        // box is cut at its edges.
        if (outY < 0 || outY >= out.height) continue;
        // Blended text comes as 32-bit pixels. The pitch is in bytes and can exceed the row's
        // visible width, so the step down is made on a byte pointer before the cast.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(line.pixels) +
                                                          y * line.pitch);
        for (int x = 0; x < line.w; ++x) {
            int outX = left + x;
            if (outX < 0 || outX >= out.width) continue;
            auto alpha = static_cast<std::uint8_t>((row[x] & format.Amask) >> format.Ashift);
            std::uint8_t* pixel =
                &out.rgba[(static_cast<std::size_t>(outY) * out.width + outX) * 4];
            // Surfaces of neighbouring lines can overlap. Keeping the larger alpha stops the clear
            // parts of a later line from erasing an earlier one.
            pixel[3] = std::max(pixel[3], alpha);
        }
    }
}

// Labels render again on every change of text: a font fault is reported once per file.
std::set<std::string>& reportedFonts() {
    static std::set<std::string> fonts;
    return fonts;
}

bool firstReport(const std::string& file) {
    // insert() tells in second whether the name was new, so test and record are one step.
    return reportedFonts().insert(file).second;
}

FontPtr openFont(const std::string& fontFile, int points) {
    FontPtr font(TTF_OpenFont(fontFile.c_str(), points));
    if (!font && firstReport(fontFile)) {
        ENGINE_LOG_ERROR("Label", "cannot open the font \"%s\": %s", fontFile.c_str(),
                         TTF_GetError());
    }
    return font;
}

}  // namespace

void LabelSystemFont::forgetReported() {
    reportedFonts().clear();
}

std::string LabelSystemFont::resolveFontFile(const std::string& name) {
    if (endsWith(name, ".ttf") || endsWith(name, ".TTF")) {
        std::string path = FileUtils::getInstance().fullPathForFilename(name);
        if (!path.empty()) return path;
        if (firstReport(name)) {
            ENGINE_LOG_ERROR("Label", "no font \"%s\": the default font stands in", name.c_str());
        }
    }
    return kDefaultFontFile;
}

std::optional<SystemFontBitmap> LabelSystemFont::render(std::string_view text,
                                                        const std::string& fontFile, float size,
                                                        TextHAlignment hAlignment,
                                                        TextVAlignment vAlignment,
                                                        Size dimensions) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        ENGINE_LOG_ERROR("Label", "SDL_ttf does not start: %s", TTF_GetError());
        return std::nullopt;
    }
    // Sizes of zero or below open at 1 and a size of 900 opens at 512; 12.5 rounds to 13.
    int points = std::clamp(static_cast<int>(std::lround(size)), 1, kMaxPointSize);
    FontPtr font = openFont(fontFile, points);
    if (!font) return std::nullopt;
    std::vector<SurfacePtr> surfaces;
    std::vector<float> widths;
    for (std::string_view line : LabelLayout::splitLines(text)) {
        // SDL_ttf refuses empty text: an empty line is simply blank.
        SurfacePtr surface;
        if (!line.empty()) {
            // A string_view need not end in a zero byte, so the line is copied for the C call. If
            // the drawing fails, the surface stays null and the line counts as blank.
            surface.reset(TTF_RenderUTF8_Blended(font.get(), std::string(line).c_str(),
                                                 SDL_Color{255, 255, 255, 255}));
        }
        widths.push_back(surface ? static_cast<float>(surface->w) : 0.f);
        // Null surfaces are stored too, so that an index here is still the line's number.
        surfaces.push_back(std::move(surface));
    }
    float lineHeight = static_cast<float>(TTF_FontLineSkip(font.get()));
    Size box = LabelLayout::boxSize(widths, lineHeight, dimensions);
    SystemFontBitmap out;
    out.width = static_cast<int>(std::ceil(box.width));
    out.height = static_cast<int>(std::ceil(box.height));
    // Every byte starts at 255 and the loop then clears each alpha, giving transparent white. With
    // white beneath the clear pixels, texture filtering cannot pull a dark fringe into the glyph
    // edges.
    out.rgba.assign(static_cast<std::size_t>(out.width) * out.height * 4, 255);
    for (std::size_t i = 3; i < out.rgba.size(); i += 4)
        out.rgba[i] = 0;
    // The block's top measured from the picture's bottom, then turned into rows from the top.
    float top = LabelLayout::blockTop(static_cast<int>(surfaces.size()), lineHeight,
                                      static_cast<float>(out.height), vAlignment);
    for (std::size_t l = 0; l < surfaces.size(); ++l) {
        if (!surfaces[l]) continue;
        float left = LabelLayout::lineLeft(widths[l], static_cast<float>(out.width), hAlignment);
        // With a height of 100, a top of 70 and a line height of 20, the first two lines start at
        // rows 30 and 50.
        float rowTop = static_cast<float>(out.height) - top + lineHeight * l;
        blitCoverage(*surfaces[l], static_cast<int>(std::lround(left)),
                     static_cast<int>(std::lround(rowTop)), out);
    }
    return out;
}

}  // namespace engine
