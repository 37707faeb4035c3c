/*
 * Loads pictures through stb_image, which also has to free the pixels it allocated.
 */
#include "Picture.h"

#include <stb_image.h>

void Picture::Free::operator()(unsigned char* p) const {
    stbi_image_free(p);
}

Picture::Picture(const std::filesystem::path& file) {
    int channels = 0;
    // Asking for 4 channels gives RGBA whatever the file holds; a failed load leaves the pointer
    // null.
    _pixels.reset(stbi_load(file.c_str(), &_width, &_height, &channels, 4));
}
