#include "engine/render/TextureCache.h"

#include <string_view>

#include "engine/base/FileUtils.h"

namespace engine {

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

bool TextureCache::isContainedName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    std::string_view rest = name;
    while (true) {
        std::size_t end = rest.find_first_of("/\\");
        if (rest.substr(0, end) == "..") return false;
        if (end == std::string_view::npos) return true;
        rest.remove_prefix(end + 1);
    }
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (Texture2D* cached = getTextureForKey(path)) return cached;
    std::string file = FileUtils::getInstance().fullPathForFilename(path);
    // Sprites of a missing picture are made every frame; one log line is enough.
    if (auto failed = _failures.find(path); failed != _failures.end() && failed->second == file) {
        return nullptr;
    }
    Texture2D* texture = Texture2D::createWithFile(path);
    if (texture) {
        _failures.erase(path);
        _textures.emplace(path, texture);
    } else {
        _failures[path] = file;
    }
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
    auto it = _textures.find(path);
    return it == _textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture2D* texture) {
    std::erase_if(_textures, [texture](const auto& entry) { return entry.second == texture; });
}

void TextureCache::removeTextureForKey(const std::string& path) {
    _textures.erase(path);
    _failures.erase(path);
}

void TextureCache::removeAllTextures() {
    _textures.clear();
    _failures.clear();
}

}  // namespace engine
