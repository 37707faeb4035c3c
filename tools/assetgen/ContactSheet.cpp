/*
 * Collects scaled-down copies of pictures and draws them into one labelled grid. add() renders its
 * thumbnail at once, so the picture passed in need not outlive the call, and compose() only reads
 * the stored entries, ten to a row in the order they were added.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "FontLibrary.h"

namespace {

constexpr int kCell = 240;  // thumbnail box, pixels
constexpr int kLabel = 34;  // room for the two label lines under it
constexpr int kColumns = 10;
constexpr int kChecker = 8;

}  // namespace

void ContactSheet::add(const std::string& name, const Canvas& picture) {
    // Small pictures stay at their own size so their detail can be judged.
    const double scale =
        std::min(1.0, static_cast<double>(kCell) / std::max(picture.width(), picture.height()));
    // A long, thin picture could round to nothing: 1000 x 1 scales by 0.24 to a height of 0, which
    // is raised to 1.
    const int w = std::max(1, static_cast<int>(std::lround(picture.width() * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(picture.height() * scale)));
    Canvas thumb(w, h);
    thumb.paint(picture, 0, 0, scale);
    char size[32];
    std::snprintf(size, sizeof size, "%d x %d", picture.width(), picture.height());
    // The newline separates the two label lines; compose() splits at the first one, so a name
    // should not contain any.
    _entries.push_back({name + "\n" + size, std::move(thumb)});
}

Canvas ContactSheet::compose() const {
    // Rounds up, so 23 entries take (23 + 9) / 10 = 3 rows. An empty sheet has 0 rows, and the
    // canvas below still gets the height of one.
    const int rows = (static_cast<int>(_entries.size()) + kColumns - 1) / kColumns;
    Canvas sheet(kColumns * kCell, std::max(1, rows) * (kCell + kLabel));
    cairo_t* cr = sheet.cr();
    cairo_set_source_rgb(cr, 0.16, 0.16, 0.18);
    cairo_paint(cr);
    for (size_t i = 0; i < _entries.size(); ++i) {
        const int cx = static_cast<int>(i % kColumns) * kCell;
        const int cy = static_cast<int>(i / kColumns) * (kCell + kLabel);
        const Canvas& thumb = _entries[i].thumbnail;
        const int x = cx + (kCell - thumb.width()) / 2;
        const int y = cy + (kCell - thumb.height()) / 2;
        // The checkerboard shows transparency, under the picture only.
        for (int ty = 0; ty < thumb.height(); ty += kChecker) {
            for (int tx = 0; tx < thumb.width(); tx += kChecker) {
                // tx and ty are multiples of kChecker, so the quotient is column plus row and its
                // parity alternates in both directions.
                const bool dark = ((tx + ty) / kChecker) % 2 != 0;
                cairo_set_source_rgb(cr, dark ? 0.27 : 0.36, dark ? 0.27 : 0.36, dark ? 0.3 : 0.4);
                // The last square of a row or column is cut to the thumbnail's edge: a width of 20
                // gives squares of 8, 8 and 4.
                cairo_rectangle(cr, x + tx, y + ty, std::min(kChecker, thumb.width() - tx),
                                std::min(kChecker, thumb.height() - ty));
                cairo_fill(cr);
            }
        }
        sheet.paint(thumb, x, y);
        _fonts.select(cr, Typeface::Sans, 12);
        cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
        const std::string& label = _entries[i].label;
        const size_t split = label.find('\n');
        cairo_move_to(cr, cx + 6, cy + kCell + 14);
        cairo_show_text(cr, label.substr(0, split).c_str());
        cairo_move_to(cr, cx + 6, cy + kCell + 29);
        cairo_show_text(cr, label.substr(split + 1).c_str());
    }
    return sheet;
}
