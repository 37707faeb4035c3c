#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/math/Color.h"

/// A temporary asset root for one test: made empty, set as the file search root, removed
/// with everything in it at the end, when the texture and font caches are emptied too.
class AssetFolder {
  public:
    AssetFolder();
    ~AssetFolder();
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

    const std::string& path() const { return _path; }
    /// Writes `text` to `name` (folders made as needed); returns the full path.
    std::string write(const std::string& name, const std::string& text) const;
    /// Writes a `width` x `height` RGBA picture whose pixel (x, y) (y from the top) is
    /// `pixel(x, y)`; returns the full path.
    std::string writePng(const std::string& name, int width, int height,
                         const std::function<engine::Color4B(int x, int y)>& pixel) const;

  private:
    std::string _path;
};
