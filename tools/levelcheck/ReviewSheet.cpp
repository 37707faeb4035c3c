/*
 * Draws one scaled-down cell for each distinct path set used by the levels and saves them all as
 * one PNG. `draw` loads the levels in turn, collects the sets by number, then lays the cells out
 * in rows and has `drawCell` paint each. Inside a cell everything is in field units; field y
 * points up and cairo's points down, so the helpers subtract y from the field's height.
 */
#include "ReviewSheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>

#include "LevelCheck.h"
#include "ScreenLayout.h"
#include "TrackStyle.h"
#include "art/Palette.h"
#include "engine/base/FileUtils.h"

namespace levels {
namespace {

constexpr double kScale = 0.4;
constexpr int kColumns = 6;
// At this scale the 720 × 1280 field becomes 288 × 512 pixels.
constexpr double kCellWidth = ScreenLayout::kFieldWidth * kScale;
constexpr double kCellHeight = ScreenLayout::kFieldHeight * kScale;
constexpr double kLabelHeight = 22;
constexpr double kGap = 12;
// Chains of this many balls are laid on each path, in runs of three of the ball colours.
constexpr int kBallsShown = 40;
constexpr int kColours = 6;

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

struct SetEntry {
    PathSetData set;
    std::string levels;
};

// A read position in a byte buffer it does not own; the buffer must live until the PNG is decoded.
struct Reading {
    const std::vector<unsigned char>* bytes;
    std::size_t offset;
};

// Cairo expects exactly `length` bytes or an error, so a truncated file fails instead of yielding
// a partial read. An empty buffer fails on the first call.
cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* reading = static_cast<Reading*>(closure);
    if (reading->offset + length > reading->bytes->size()) return CAIRO_STATUS_READ_ERROR;
    std::copy_n(reading->bytes->data() + reading->offset, length, data);
    reading->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

// Zones can have infinite sides, which cairo cannot draw, so the box is cut 200 units outside the
// field. The top bar, from y 1182 up to infinity, becomes a rectangle from -200 to 98 in cairo's
// y.
void box(cairo_t* cr, const Box& b, double r, double g, double bl, double a) {
    double left = std::max(b.left, -200.0), right = std::min(b.right, 920.0);
    double bottom = std::max(b.bottom, -200.0), top = std::min(b.top, 1480.0);
    cairo_rectangle(cr, left, ScreenLayout::kFieldHeight - top, right - left, top - bottom);
    cairo_set_source_rgba(cr, r, g, bl, a);
    cairo_fill(cr);
}

// Only builds the outline; the caller fills or strokes it. Starting a new path keeps the arc from
// being joined to an earlier point by a line.
void circle(cairo_t* cr, engine::Vec2 c, double radius) {
    cairo_new_path(cr);
    cairo_arc(cr, c.x, ScreenLayout::kFieldHeight - c.y, radius, 0, 2 * std::numbers::pi);
}

// The order of painting matters: controls and cannon reach go under the picture and show only
// through its transparent parts, while balls, crossings and the dimmed sides go over it.
void drawCell(cairo_t* cr, const std::string& name, const SetEntry& entry) {
    cairo_rectangle(cr, 0, 0, ScreenLayout::kFieldWidth, ScreenLayout::kFieldHeight);
    cairo_set_source_rgb(cr, 0.16, 0.30, 0.30);
    cairo_fill(cr);
    ScreenLayout narrow(ScreenLayout::kNarrowestWidth), wide(ScreenLayout::kWidestWidth);
    for (const ScreenLayout::Zone& zone : wide.reservedZones())
        box(cr, zone.box, 1, 0.6, 0, 0.35);
    for (const ScreenLayout::Zone& zone : narrow.reservedZones()) {
        box(cr, zone.box, 1, 0.1, 0.2, 0.45);
    }
    for (engine::Vec2 e : entry.set.emplacements) {
        engine::Vec2 turning(e.x, e.y + PathSetRules::kCannonRise);
        circle(cr, turning, PathSetRules::kCannonReach);
        cairo_set_source_rgba(cr, 0.3, 0.6, 1, 0.5);
        cairo_fill(cr);
        circle(cr, turning, PathSetRules::kCannonReach + TrackStyle::kHalfWidth);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    std::vector<unsigned char> bytes = engine::FileUtils::getInstance().getDataFromFile(name);
    Reading reading{&bytes, 0};
    Surface picture(cairo_image_surface_create_from_png_stream(readBytes, &reading));
    // A picture that cannot be read or decoded is left out, and the rest of the cell is still
    // drawn.
    if (cairo_surface_status(picture.get()) == CAIRO_STATUS_SUCCESS) {
        cairo_set_source_surface(cr, picture.get(), 0, 0);
        cairo_paint(cr);
    }
    for (std::size_t k = 0; k < entry.set.paths.size(); ++k) {
        const std::vector<engine::Vec2>& path = entry.set.paths[k];
        for (int b = 0; b < kBallsShown; ++b) {
            // The chain starts a third of the way along: on a path of 900 points the first ball
            // lies at point 300. The test below ends the chain at the path's end and also covers
            // an empty path.
            std::size_t i =
                path.size() / 3 + static_cast<std::size_t>(b) * PathSetRules::kBallSpacing;
            if (i >= path.size()) break;
            circle(cr, path[i], PathSetRules::kBallSpacing / 2.0);
            // Adding `k` shifts the colours so that chains on different paths can be told apart:
            // ball 7 on the second path gets colour 7 / 3 + 1 = 3.
            palette::kBall[(b / 3 + k) % kColours].use(cr);
            cairo_fill(cr);
        }
    }
    for (engine::Vec2 c : entry.set.crossings) {
        circle(cr, c, PathSetRules::kCrossingRadius);
        cairo_set_source_rgba(cr, 0.4, 1, 0.4, 0.9);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    Box visible = narrow.visibleField();
    // Darkens what the narrowest screen cuts off, left of 64.6 and right of 655.4.
    box(cr, {-200, -200, visible.left, 1480}, 0, 0, 0, 0.5);
    box(cr, {visible.right, -200, 920, 1480}, 0, 0, 0, 0.5);
}

}  // namespace

bool ReviewSheet::draw(const std::string& root, int count, const std::string& file) {
    LevelCheck::useAssetRoot(root);
    std::map<int, SetEntry> sets;
    for (int level = 0; level < count; ++level) {
        if (!LevelCheck::loadLevel(level)) continue;
        // The path name and the set are read from whatever level was loaded last, so both must
        // follow `loadLevel` directly. Levels sharing a set add only their number to its label.
        auto [entry, first] = sets.try_emplace(DataManager::getCurrentPathName());
        if (first) {
            std::vector<std::string> ignored;
            entry->second.set = LevelCheck::loadedPathSet(ignored);
        }
        entry->second.levels += (first ? "" : " ") + std::to_string(level + 1);
    }
    // Rounds up, so 13 sets take (13 + 5) / 6 = 3 rows. With no sets the height below still allows
    // for one row.
    int rows = (static_cast<int>(sets.size()) + kColumns - 1) / kColumns;
    int width = static_cast<int>(kColumns * (kCellWidth + kGap) + kGap);
    int height = static_cast<int>(std::max(1, rows) * (kCellHeight + kLabelHeight + kGap) + kGap);
    Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    std::unique_ptr<cairo_t, ContextDeleter> context(cairo_create(sheet.get()));
    cairo_t* cr = context.get();
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
    cairo_paint(cr);
    int cell = 0;
    for (const auto& [number, entry] : sets) {
        double x = kGap + (cell % kColumns) * (kCellWidth + kGap);
        double y = kGap + (cell / kColumns) * (kCellHeight + kLabelHeight + kGap);
        cairo_save(cr);
        // The clip is set in sheet coordinates, before the move and scaling, and keeps shapes that
        // overrun the field out of neighbouring cells. Restoring afterwards lets the label be
        // drawn unscaled and outside the clip.
        cairo_rectangle(cr, x, y + kLabelHeight, kCellWidth, kCellHeight);
        cairo_clip(cr);
        cairo_translate(cr, x, y + kLabelHeight);
        cairo_scale(cr, kScale, kScale);
        drawCell(cr, "path_png/a_" + std::to_string(number) + "_0.png", entry);
        cairo_restore(cr);
        std::string label = "set " + std::to_string(number) + ":";
        for (const auto& path : entry.set.paths)
            label += " " + std::to_string(path.size());
        label += " | levels " + entry.levels;
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_font_size(cr, 12);
        cairo_move_to(cr, x, y + 15);
        cairo_show_text(cr, label.c_str());
        ++cell;
    }
    // An error in the surface itself, such as a failed creation, also comes back here as false.
    return cairo_surface_write_to_png(sheet.get(), file.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace levels
