/*
 * Composes equal-sized pictures into one texture and remembers where each landed. init first reads
 * and filters the pictures, then copies them with their borders into one RGBA buffer and makes the
 * texture from it; the layout and cells are filled in only once that texture exists. findCell then
 * looks a picture up by its address.
 */
#include "engine/render/TextureSheet.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/base/Log.h"

namespace engine {

TextureSheet* TextureSheet::create(const std::vector<Texture2D*>& pictures) {
    return createAutoreleased<TextureSheet>(pictures);
}

bool TextureSheet::init(const std::vector<Texture2D*>& pictures) {
    std::vector<Texture2D*> kept;
    std::vector<std::vector<std::uint8_t>> pixels;
    for (Texture2D* picture : pictures) {
        if (!picture) continue;
        std::vector<std::uint8_t> rgba;
        if (!picture->readPixels(rgba)) continue;
        if (!kept.empty() && picture->getContentSize() != kept.front()->getContentSize()) {
            ENGINE_LOG_ERROR("render", "\"%s\" differs in size from the sheet's pictures",
                             picture->getPath().c_str());
            continue;
        }
        kept.push_back(picture);
        // Grows in step with kept, so index i means the same picture in both lists and in the
        // grid.
        pixels.push_back(std::move(rgba));
    }
    if (kept.empty()) return false;

    const int width = kept.front()->getPixelsWide();
    const int height = kept.front()->getPixelsHigh();
    const int pitchX = width + 2 * kBorder;
    const int pitchY = height + 2 * kBorder;
    // A square-ish grid keeps both sides of the sheet small.
    const auto count = static_cast<int>(kept.size());
    // Rounded up so the grid has room for every picture: 5 pictures give 3 columns and (5 + 2) / 3
    // = 2 rows, and the sixth cell stays transparent.
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const int rows = (count + columns - 1) / columns;
    const int sheetWidth = columns * pitchX;
    const int sheetHeight = rows * pitchY;

    std::vector<std::uint8_t> sheet(static_cast<std::size_t>(sheetWidth) * sheetHeight * 4, 0);
    for (int i = 0; i < count; ++i) {
        const int left = i % columns * pitchX;
        const int top = i / columns * pitchY;
        for (int y = 0; y < pitchY; ++y) {
            // Clamping is what repeats the edge texels: for a height of 10, y 0 to 2 read row 0
            // and y 11 to 13 read row 9.
            const int fromY = std::clamp(y - kBorder, 0, height - 1);
            for (int x = 0; x < pitchX; ++x) {
                const int fromX = std::clamp(x - kBorder, 0, width - 1);
                const std::uint8_t* from =
                    &pixels[static_cast<std::size_t>(i)]
                           [(static_cast<std::size_t>(fromY) * width + fromX) * 4];
                std::uint8_t* to =
                    &sheet[(static_cast<std::size_t>(top + y) * sheetWidth + left + x) * 4];
                std::copy(from, from + 4, to);
            }
        }
    }
    Texture2D* texture = Texture2D::createWithRGBA(sheet.data(), sheetWidth, sheetHeight);
    if (!texture) return false;
    _texture = texture;

    const auto w = static_cast<float>(sheetWidth);
    const auto h = static_cast<float>(sheetHeight);
    _layout = {pitchX / w, pitchY / h, width / w, height / h};
    for (int i = 0; i < count; ++i) {
        // Skips the border, so the rectangle spans the picture alone: with 10 x 10 pictures in 3
        // columns, cell 1 starts at texel 14 + 2 = 16 of 42.
        const Rect rect{(i % columns * pitchX + kBorder) / w, (i / columns * pitchY + kBorder) / h,
                        width / w, height / h};
        _cells.push_back({RefPtr<Texture2D>(kept[static_cast<std::size_t>(i)]), rect});
    }
    return true;
}

bool TextureSheet::findCell(const Texture2D* picture, Rect& cell) const {
    // Compares addresses, not contents. A picture given twice has two cells, and the first is
    // found.
    auto it = std::find_if(_cells.begin(), _cells.end(),
                           [picture](const Cell& c) { return c.picture.get() == picture; });
    if (it == _cells.end()) return false;
    cell = it->rect;
    return true;
}

}  // namespace engine
