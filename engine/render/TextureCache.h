#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace engine {

/// Textures by file name: each picture is read once and shared by every sprite that shows it.
class TextureCache {
  public:
    /// The process-wide cache.
    static TextureCache& getInstance();

    /// The texture of `path`, read on the first request; null when it cannot be read.
    Texture2D* addImage(const std::string& path);
    /// The cached texture of `path`, or null (nothing is read).
    Texture2D* getTextureForKey(const std::string& path) const;
    /// Drops the cache's reference (sprites showing it keep theirs).
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();
    std::size_t getTextureCount() const { return _textures.size(); }

  private:
    TextureCache() = default;

    std::unordered_map<std::string, RefPtr<Texture2D>> _textures;
};

}  // namespace engine
