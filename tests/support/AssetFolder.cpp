/*
 * Gives a test its own directory under the system's temp folder and makes it the root the engine
 * loads resources from. The two write methods create missing parent folders before putting a file
 * there. Destruction empties the caches that may hold the folder's contents and deletes the tree.
 */
#include "support/AssetFolder.h"

#include <stb/stb_image_write.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/BitmapFont.h"

AssetFolder::AssetFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavo-widgets-XXXXXX").string();
    // mkdtemp replaces the X's in the string's own buffer, so `pattern` holds the real name only
    // after it succeeds.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
    _path = pattern;
    engine::FileUtils::getInstance().setDefaultResourceRootPath(_path);
}

AssetFolder::~AssetFolder() {
    // What was read from this folder must not outlive it in the caches.
    engine::TextureCache::getInstance().removeAllTextures();
    engine::BitmapFont::purgeCache();
    // The error_code overload reports a failed delete instead of throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
    engine::FileUtils::getInstance().purgeCachedEntries();
}

std::string AssetFolder::write(const std::string& name, const std::string& text) const {
    std::filesystem::path full = std::filesystem::path(_path) / name;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream(full, std::ios::binary) << text;
    return full.string();
}

std::string AssetFolder::writePng(const std::string& name, int width, int height,
                                  const std::function<engine::Color4B(int x, int y)>& pixel) const {
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            engine::Color4B c = pixel(x, y);
            // Four bytes a pixel, rows from the top: in a picture 10 wide, pixel (3, 2) starts at
            // byte (2 * 10 + 3) * 4 = 92.
            unsigned char* out = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            out[0] = c.r;
            out[1] = c.g;
            out[2] = c.b;
            out[3] = c.a;
        }
    }
    std::filesystem::path full = std::filesystem::path(_path) / name;
    std::filesystem::create_directories(full.parent_path());
    // The flip setting is global to stb, so it is set before each write.
    stbi_flip_vertically_on_write(0);
    if (!stbi_write_png(full.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
        throw std::runtime_error("cannot write " + full.string());
    }
    return full.string();
}
