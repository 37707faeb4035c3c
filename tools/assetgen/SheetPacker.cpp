/*
 * Places pictures left to right on shelves, paints them onto one page and records each rectangle
 * as text in a property list. The sizes are gathered in frame order, so a corner and its frame
 * share the same index. Both outputs go to the AssetWriter at the end, once the page and the list
 * are complete.
 */
#include "SheetPacker.h"

#include <algorithm>
#include <string>

#include "AssetWriter.h"
#include "PlistWriter.h"

namespace {

constexpr int kGap = 2;

std::string sizeText(int w, int h) {
    return "{" + std::to_string(w) + "," + std::to_string(h) + "}";
}

}  // namespace

void SheetPacker::add(std::string name, Canvas picture) {
    _frames.push_back({std::move(name), std::move(picture)});
}

SheetPacker::Layout SheetPacker::layout(const std::vector<std::pair<int, int>>& sizes,
                                        int maxWidth) {
    Layout result;
    int x = kGap, y = kGap, shelf = 0;
    for (const auto& [w, h] : sizes) {
        // The first picture of a shelf never wraps, so one wider than maxWidth widens the page
        // instead of leaving an empty shelf. With maxWidth 100 and two widths of 50, the second
        // would need 54 + 50 + 2 = 106 and moves to the next shelf.
        if (x + w + kGap > maxWidth && x > kGap) {
            x = kGap;
            y += shelf + kGap;
            shelf = 0;
        }
        result.corners.emplace_back(x, y);
        x += w + kGap;
        // x already includes the gap after the picture, so the page keeps a right margin.
        result.width = std::max(result.width, x);
        shelf = std::max(shelf, h);
    }
    result.height = y + shelf + kGap;
    return result;
}

void SheetPacker::write(AssetWriter& out, const std::string& folder, const std::string& sheet,
                        const std::string& page, int maxWidth) const {
    std::vector<std::pair<int, int>> sizes;
    for (const Frame& f : _frames)
        sizes.emplace_back(f.picture.width(), f.picture.height());
    const Layout places = layout(sizes, maxWidth);

    Canvas pageCanvas(places.width, places.height);
    PlistWriter plist;
    plist.beginDict();
    plist.key("frames");
    plist.beginDict();
    for (size_t i = 0; i < _frames.size(); ++i) {
        const Frame& f = _frames[i];
        const auto [x, y] = places.corners[i];
        pageCanvas.paint(f.picture, x, y);
        const int w = f.picture.width(), h = f.picture.height();
        plist.key(f.name);
        plist.beginDict();
        plist.entry("frame", "{{" + std::to_string(x) + "," + std::to_string(y) + "}," +
                                 sizeText(w, h) + "}");
        // Frames are painted whole and untrimmed, hence no offset and a source size equal to the
        // frame's.
        plist.entry("offset", "{0,0}");
        plist.entry("sourceSize", sizeText(w, h));
        plist.endDict();
    }
    plist.endDict();
    plist.key("metadata");
    plist.beginDict();
    plist.entry("textureFileName", page);
    plist.entry("size", sizeText(places.width, places.height));
    plist.endDict();
    plist.endDict();

    out.picture(folder + page, pageCanvas);
    out.text(folder + sheet, plist.finish());
}
