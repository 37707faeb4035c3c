/*
 * Converts a canvas to straight-alpha bytes with rgba() and has stb_image_write compress them into
 * a vector in memory.
 */
#include "ImageEncoder.h"

#include <stb_image_write.h>

#include "Canvas.h"

namespace {

// stb calls this repeatedly with successive chunks, so each is added at the end of the vector
// behind `context`.
void append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<unsigned char> ImageEncoder::png(const Canvas& canvas) {
    const std::vector<unsigned char> pixels = canvas.rgba();
    std::vector<unsigned char> out;
    stbi_write_png_to_func(append, &out, canvas.width(), canvas.height(), 4, pixels.data(),
                           canvas.width() * 4);
    return out;
}

std::vector<unsigned char> ImageEncoder::jpg(const Canvas& canvas, int quality) {
    const std::vector<unsigned char> pixels = canvas.rgba();
    std::vector<unsigned char> rgb(pixels.size() / 4 * 3);
    // Four bytes in, three out: pixel 2 moves from bytes 8-10 to 6-8. Nothing is blended with a
    // background, so a fully transparent pixel turns black, since rgba() returns zeros for it.
    for (size_t i = 0, j = 0; i < pixels.size(); i += 4, j += 3) {
        rgb[j] = pixels[i];
        rgb[j + 1] = pixels[i + 1];
        rgb[j + 2] = pixels[i + 2];
    }
    std::vector<unsigned char> out;
    stbi_write_jpg_to_func(append, &out, canvas.width(), canvas.height(), 3, rgb.data(), quality);
    return out;
}
