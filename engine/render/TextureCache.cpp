#include "engine/render/TextureCache.h"

#include <SDL_thread.h>

#include <algorithm>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

TextureCache::~TextureCache() {
    waitForPrefetch();
}

void TextureCache::waitForPrefetch() {
    if (_prefetcher.joinable()) _prefetcher.join();
}

void TextureCache::prefetch(const std::vector<std::string>& paths) {
    waitForPrefetch();
    _prefetched.clear();
    for (const std::string& path : paths) {
        if (getTextureForKey(path)) continue;
        // Names are resolved here: FileUtils is not to be used from two threads.
        std::string file = FileUtils::getInstance().fullPathForFilename(path);
        if (!file.empty()) _prefetched.push_back({path, std::move(file), {}});
    }
    if (_prefetched.empty()) return;
#ifdef __EMSCRIPTEN__
    // The browser build has no threads: the pictures are read when asked for.
    _prefetched.clear();
    return;
#endif
    try {
        _prefetcher = std::thread([this] {
            for (Prefetched& ahead : _prefetched)
                ahead.picture = PictureFile::read(ahead.file);
            // A picture that fails to decode leaves SDL's error text in this thread's
            // storage, which SDL frees by itself only for threads it made.
            SDL_TLSCleanup();
        });
    } catch (const std::system_error& error) {
        // Without a thread the pictures are read when asked for, as always.
        ENGINE_LOG_WARN("render", "pictures are not read ahead: %s", error.what());
        _prefetched.clear();
    }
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
    waitForPrefetch();
    std::string file = FileUtils::getInstance().fullPathForFilename(path);
    // Sprites of a missing picture are made every frame; one log line is enough.
    if (auto failed = _failures.find(path); failed != _failures.end() && failed->second == file) {
        return nullptr;
    }
    Texture2D* texture = nullptr;
    auto ahead = std::find_if(_prefetched.begin(), _prefetched.end(), [&](const Prefetched& p) {
        return p.path == path && p.file == file;
    });
    if (ahead != _prefetched.end()) {
        PictureFile picture = std::move(ahead->picture);
        _prefetched.erase(ahead);
        texture = Texture2D::createWithPicture(path, std::move(picture));
    } else {
        texture = Texture2D::createWithFile(path);
    }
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
    waitForPrefetch();
    _prefetched.clear();
    _textures.clear();
    _failures.clear();
}

}  // namespace engine
