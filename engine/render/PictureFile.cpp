/*
 * Turns the bytes of a picture file into tightly packed RGBA rows, with the coverage and opacity
 * worked out from them. Control runs one way: read gathers the bytes for decode, which checks the
 * header and size before SDL_image sees anything, then converts the loaded surface. A failure is
 * recorded in fault, and a picture with a fault holds no pixels.
 */
#include "engine/render/PictureFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/render/PictureHeader.h"

namespace engine {
namespace {

// Straight into the picture's own rows: the pixel formats SDL converts between without a
// palette or a colour key to apply.
bool convertInPlace(SDL_Surface* loaded, PictureFile& picture) {
    // SDL_ConvertPixels is given a format code and raw pixels, so a palette or key held by the
    // surface would not reach it. False sends decode on to convertThroughSurface.
    if (SDL_ISPIXELFORMAT_INDEXED(loaded->format->format) || SDL_HasColorKey(loaded)) {
        return false;
    }
    SDL_LockSurface(loaded);
    // Rows are written without padding: one of 3 pixels takes 12 bytes. The rgba buffer must
    // already have its full size.
    const bool converted = SDL_ConvertPixels(loaded->w, loaded->h, loaded->format->format,
                                             loaded->pixels, loaded->pitch, SDL_PIXELFORMAT_RGBA32,
                                             picture.rgba.data(), loaded->w * 4) == 0;
    SDL_UnlockSurface(loaded);
    return converted;
}

// Through a converted surface, which applies a palette or a colour key.
bool convertThroughSurface(SDL_Surface* loaded, PictureFile& picture) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    if (!converted) return false;
    const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * 4;
    SDL_LockSurface(converted);
    // Copied row by row because the surface's pitch may be longer than the row, while rgba has no
    // gaps.
    for (int y = 0; y < picture.height; ++y) {
        std::memcpy(picture.rgba.data() + rowBytes * y,
                    static_cast<const std::uint8_t*>(converted->pixels) +
                        static_cast<std::size_t>(converted->pitch) * y,
                    rowBytes);
    }
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return true;
}

}  // namespace

// A larger maxSide cannot lift kMaxSide. Both sides may pass and the area still fail: 16384 x 8192
// is 134 million pixels, over the 16.8 million allowed.
bool PictureFile::sizeIsValid(int width, int height, int maxSide) {
    return width > 0 && height > 0 && width <= maxSide && height <= maxSide && width <= kMaxSide &&
           height <= kMaxSide && std::int64_t{width} * height <= kMaxPixels;
}

bool PictureFile::isOpaque(const std::uint8_t* rgba, int width, int height) {
    const std::size_t texels = static_cast<std::size_t>(width) * height;
    bool opaque = texels > 0;
    for (std::size_t i = 0; i < texels && opaque; ++i)
        opaque = rgba[i * 4 + 3] == 255;
    return opaque;
}

PictureFile PictureFile::read(const std::string& fullPath, int maxSide) {
    std::ifstream in(fullPath, std::ios::binary);
    std::vector<unsigned char> bytes;
    // A file that does not open leaves bytes empty, just as an empty file does, and decode reports
    // both as Unreadable.
    if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return decode(bytes, maxSide);
}

PictureFile PictureFile::decode(const std::vector<unsigned char>& bytes, int maxSide) {
    PictureFile picture;
    if (bytes.empty()) {
        picture.fault = Fault::Unreadable;
        return picture;
    }
    const std::optional<PictureHeader> header =
        PictureHeader::read(bytes.data(), bytes.size(), picture.reason);
    if (!header) {
        picture.fault = Fault::Undecodable;
        return picture;
    }
    if (!sizeIsValid(header->width, header->height, maxSide)) {
        picture.fault = Fault::TooLarge;
        picture.width = header->width;
        picture.height = header->height;
        return picture;
    }
    // The decoder of the format the header was read as, and no other: the header's size is
    // the one it decodes.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = nullptr;
    if (stream) {
        loaded = header->format == PictureHeader::Format::Png ? IMG_LoadPNG_RW(stream)
                                                              : IMG_LoadJPG_RW(stream);
        // The loaders leave the stream open, so it is closed here on success and failure alike.
        SDL_RWclose(stream);
    }
    if (!loaded) {
        picture.fault = Fault::Undecodable;
        picture.reason = IMG_GetError();
        return picture;
    }
    // The limits were checked against the header's size, so they hold for the pixels only if both
    // agree.
    if (loaded->w != header->width || loaded->h != header->height) {
        picture.fault = Fault::Undecodable;
        picture.reason = "its pixels differ in size from its header";
    } else {
        picture.width = loaded->w;
        picture.height = loaded->h;
        picture.rgba.resize(static_cast<std::size_t>(picture.width) * picture.height * 4);
        if (!convertInPlace(loaded, picture) && !convertThroughSurface(loaded, picture))
            picture.fault = Fault::Unconvertible;
    }
    SDL_FreeSurface(loaded);
    // The buffer was sized before converting, so a failed conversion could leave partly written
    // pixels in it.
    if (picture.fault != Fault::None) {
        picture.rgba.clear();
        picture.width = picture.height = 0;
        return picture;
    }
    picture.coverage =
        TextureCoverage::fromRGBA(picture.rgba.data(), picture.width, picture.height);
    picture.opaque = isOpaque(picture.rgba.data(), picture.width, picture.height);
    return picture;
}

}  // namespace engine
