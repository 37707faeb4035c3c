#pragma once

#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/PictureFile.h"
#include "engine/render/Texture2D.h"

namespace engine {

/// Textures by file name: each picture is read once and shared by every sprite that shows it.
/// A picture that cannot be read is logged once and then refused quietly, until the name
/// resolves to another file (a search path changed) or the cache is emptied. Pictures needed
/// soon may be read ahead on a thread of their own (`prefetch`).
class TextureCache {
  public:
    /// The process-wide cache.
    static TextureCache& getInstance();

    /// Whether `name`, a picture named inside another asset file, stays below that file's
    /// folder: relative, with no ".." step. Names that would leave the asset root are refused.
    static bool isContainedName(const std::string& name);

    /// The texture of `path`, read on the first request (or taken from a prefetch of it);
    /// null when it cannot be read.
    Texture2D* addImage(const std::string& path);
    /// Starts reading and decoding the pictures of `paths` on a thread of its own, for
    /// addImage to take up rather than read them: the first screen's pictures can decode
    /// while the window and its GL context are made. Anything addImage reads waits for it to
    /// end first, so pictures are never decoded side by side. What is not taken up is dropped
    /// by the next prefetch or by emptying the cache.
    void prefetch(const std::vector<std::string>& paths);
    /// Waits until the pictures being read ahead, if any, are read.
    void waitForPrefetch();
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
    ~TextureCache();

    // A picture read ahead: its name, the file the name resolved to then, its pixels.
    struct Prefetched {
        std::string path;
        std::string file;
        PictureFile picture;
    };

    std::unordered_map<std::string, RefPtr<Texture2D>> _textures;
    // Filled by the prefetch thread alone until it is joined.
    std::vector<Prefetched> _prefetched;
    std::thread _prefetcher;
    // Names that could not be read, with the file they resolved to then ("" for none).
    std::unordered_map<std::string, std::string> _failures;
};

}  // namespace engine
