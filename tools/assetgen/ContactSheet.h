#pragma once

#include <string>
#include <vector>

#include "Canvas.h"

class FontLibrary;

/// A review sheet: every picture as a thumbnail over a checkerboard, with its name and size.
class ContactSheet {
  public:
    /// An empty sheet whose labels are set in `fonts`.
    explicit ContactSheet(const FontLibrary& fonts) : _fonts(fonts) {}

    /// Adds a thumbnail of `picture` under `name`.
    void add(const std::string& name, const Canvas& picture);
    /// Lays the thumbnails out in a grid and returns the sheet.
    Canvas compose() const;

  private:
    struct Entry {
        std::string label;
        Canvas thumbnail;
    };

    const FontLibrary& _fonts;
    std::vector<Entry> _entries;
};
