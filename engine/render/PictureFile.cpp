#include "engine/render/PictureFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

// Straight into the picture's own rows: the pixel formats SDL converts between without a
// palette or a colour key to apply.
bool convertInPlace(SDL_Surface* loaded, PictureFile& picture) {
    if (SDL_ISPIXELFORMAT_INDEXED(loaded->format->format) || SDL_HasColorKey(loaded)) {
        return false;
    }
    SDL_LockSurface(loaded);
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

bool PictureFile::sizeIsValid(int width, int height) {
    // GL ES 2.0 guarantees 2048; ours stay far below.
    return width > 0 && height > 0 && width <= 16384 && height <= 16384;
}

bool PictureFile::isOpaque(const std::uint8_t* rgba, int width, int height) {
    const std::size_t texels = static_cast<std::size_t>(width) * height;
    bool opaque = texels > 0;
    for (std::size_t i = 0; i < texels && opaque; ++i)
        opaque = rgba[i * 4 + 3] == 255;
    return opaque;
}

PictureFile PictureFile::read(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary);
    std::vector<unsigned char> bytes;
    if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return decode(bytes);
}

PictureFile PictureFile::decode(const std::vector<unsigned char>& bytes) {
    PictureFile picture;
    if (bytes.empty()) {
        picture.fault = Fault::Unreadable;
        return picture;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!loaded) {
        picture.fault = Fault::Undecodable;
        picture.reason = IMG_GetError();
        return picture;
    }
    if (sizeIsValid(loaded->w, loaded->h)) {
        picture.width = loaded->w;
        picture.height = loaded->h;
        picture.rgba.resize(static_cast<std::size_t>(picture.width) * picture.height * 4);
        if (!convertInPlace(loaded, picture) && !convertThroughSurface(loaded, picture))
            picture.fault = Fault::Unconvertible;
    } else {
        picture.fault = Fault::Unconvertible;
    }
    SDL_FreeSurface(loaded);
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
