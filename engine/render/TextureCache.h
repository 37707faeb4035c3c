#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace engine {

/// Textures by file name: each picture is read once and shared by every sprite that shows it.
/// A picture that cannot be read is logged once and then refused quietly, until the name
/// resolves to another file (a search path changed) or the cache is emptied.
class TextureCache {
  public:
    /// The process-wide cache.
    static TextureCache& getInstance();

    /// Whether `name`, a picture named inside another asset file, stays below that file's
    /// folder: relative, with no ".." step. Names that would leave the asset root are refused.
    static bool isContainedName(const std::string& name);

    /// The texture of `path`, read on the first request; null when it cannot be read.
    Texture2D* addImage(const std::string& path);
    /// The cached texture of `path`, or null (nothing is read).
    Texture2D* getTextureForKey(const std::string& path) const;
    /// Drops the cache's reference (sprites showing it keep theirs).
    void removeTexture(Texture2D* texture);
    /// Drops the texture of `path`, or forgets that it could not be read.
    void removeTextureForKey(const std::string& path);
    /// Drops every texture and every remembered failure.
    void removeAllTextures();
    std::size_t getTextureCount() const { return _textures.size(); }

  private:
    TextureCache() = default;

    std::unordered_map<std::string, RefPtr<Texture2D>> _textures;
    // Names that could not be read, with the file they resolved to then ("" for none).
    std::unordered_map<std::string, std::string> _failures;
};

}  // namespace engine
