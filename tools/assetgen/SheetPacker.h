#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Canvas.h"

class AssetWriter;

/// Packs named pictures into one page picture and describes them as a sprite-frame sheet
/// (docs/asset-formats.md): shelves of frames in the order added, 2 pixels apart.
class SheetPacker {
  public:
    /// Where frames go on a page: top-left corners (y down) and the page size.
    struct Layout {
        std::vector<std::pair<int, int>> corners;
        int width = 0;
        int height = 0;
    };
    /// Places pictures of the given sizes on shelves, in order, at most `maxWidth` wide.
    static Layout layout(const std::vector<std::pair<int, int>>& sizes, int maxWidth);

    /// Adds a frame named `name`.
    void add(std::string name, Canvas picture);
    /// Writes the page as `folder` + `page` and the sheet as `folder` + `sheet` (`folder`
    /// empty or ending in "/"), the page at most `maxWidth` pixels wide.
    void write(AssetWriter& out, const std::string& folder, const std::string& sheet,
               const std::string& page, int maxWidth) const;

  private:
    struct Frame {
        std::string name;
        Canvas picture;
    };
    std::vector<Frame> _frames;
};
