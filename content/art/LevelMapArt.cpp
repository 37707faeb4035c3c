// The level map: five pages of 960 × 1705 cut from one tall landscape, from meadows at
// level 1 through forest, canyon and snow to the night sky at level 70. Everything is
// drawn in world coordinates (x across, y up from the bottom of page 0), so the pages
// join without a seam. A road links the levels in order; each level has a stone plate at
// its place in the icon table, where the game puts the level's icon.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Lettering.h"
#include "Noise.h"
#include "Paths.h"
#include "Studio.h"
#include "ValueNoise.h"
#include "art/ArtRecipes.h"
#include "art/Palette.h"
#include "art/Style.h"

namespace art {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kPageW = 960;
constexpr int kPageH = 1705;
// The icon table, the level counts and the zones each have one row per page, so they must change
// together with this number.
constexpr int kPages = 5;

struct Point {
    double x, y;
};

// The icon table: level positions in each page's own pixels, origin lower-left.
const Point kLevels[kPages][15] = {
    {{650, 150},
     {755, 272},
     {551, 356},
     {296, 306},
     {210, 580},
     {495, 609},
     {787, 775},
     {619, 981},
     {352, 827},
     {200, 1054},
     {485, 1196},
     {787, 1304},
     {549, 1442},
     {258, 1388},
     {258, 1648}},
    {{456, 60},
     {657, 240},
     {777, 456},
     {501, 492},
     {244, 484},
     {166, 651},
     {342, 823},
     {549, 926},
     {755, 1024},
     {731, 1277},
     {481, 1203},
     {262, 1095},
     {248, 1289},
     {454, 1452},
     {593, 1663}},
    {{308, 78},
     {466, 292},
     {567, 436},
     {649, 609},
     {627, 783},
     {366, 749},
     {188, 845},
     {265, 1048},
     {612, 1103},
     {386, 1217},
     {577, 1318},
     {803, 1383},
     {683, 1527},
     {534, 1644},
     {350, 1702}},
    {{261, 141},
     {388, 282},
     {553, 379},
     {743, 502},
     {580, 652},
     {390, 556},
     {200, 588},
     {342, 818},
     {539, 938},
     {711, 1099},
     {497, 1244},
     {280, 1223},
     {136, 1326},
     {238, 1537},
     {385, 1690}},
    {{511, 138},
     {708, 250},
     {521, 317},
     {328, 413},
     {252, 562},
     {302, 809},
     {460, 912},
     {663, 1013},
     {735, 1109},
     {542, 1206}},
};
// The last row of the icon table holds only ten points; its other five are filled with zeros, and
// this count keeps them from being read as levels at the page corner. The counts add up to 70.
constexpr int kLevelsOnPage[kPages] = {15, 15, 15, 15, 10};

// The three shades of ground that page() mixes by noise. The zones are listed from the bottom page
// to the top one, and zoneColours() blends neighbouring rows.
struct Zone {
    Colour dark, base, light;
};
const Zone kZones[kPages] = {
    {Colour::hex(0x4f9a52), Colour::hex(0x79c46a), Colour::hex(0xa8de80)},  // meadow
    {Colour::hex(0x2f7468), Colour::hex(0x4aa08a), Colour::hex(0x7cc4a6)},  // forest
    {Colour::hex(0xbd7448), Colour::hex(0xe0a467), Colour::hex(0xf2c68b)},  // canyon
    {Colour::hex(0xa3acd6), Colour::hex(0xcdd4f0), Colour::hex(0xf2f4ff)},  // snow
    {Colour::hex(0x2a2262), Colour::hex(0x45398a), Colour::hex(0x6f62bd)},  // night sky
};
constexpr Colour kRoad = Colour::hex(0xf5dfa8);

// Eases from 0 to 1 with a flat start and end: 0.25 gives about 0.16, 0.5 stays 0.5. Input outside
// that range is clamped, and zoneAt() relies on this for heights far from a boundary.
double smooth(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// How far into the zones a world height lies: 0 = meadow ... 4 = sky, blending over 500
// units around each page boundary.
double zoneAt(double y) {
    // On a boundary the answer is halfway: at y 1705, k is 1, local is 0 and the result is 0.5. At
    // y 1830 local is 125, the eased part about 0.84, and so is the result. In mid-page k steps up
    // by one just as the eased part drops from 1 to 0, so there is no jump.
    const double page = y / kPageH;
    const double k = std::floor(page + 0.5);   // nearest boundary
    const double local = (page - k) * kPageH;  // distance from it
    // The clamp matters at both ends of the map, where there is no zone to blend with. At y 100
    // the sum is about -0.22 and becomes 0, plain meadow; at the very top it would be 4.5 and
    // becomes 4.
    return std::clamp(k - 1 + smooth((local + 250) / 500.0), 0.0, kPages - 1.0);
}

Zone zoneColours(double y) {
    const double z = zoneAt(y);
    const int a = static_cast<int>(std::floor(z));
    // At the top z is exactly 4, so without this limit the blend would read a sixth zone. There a
    // and b are the same row and t is 0.
    const int b = std::min(a + 1, kPages - 1);
    const double t = z - a;
    return {kZones[a].dark.mix(kZones[b].dark, t), kZones[a].base.mix(kZones[b].base, t),
            kZones[a].light.mix(kZones[b].light, t)};
}

// Lifts each page's levels by the pages below it: the first level of page 1, at y 60, lands at
// 1765. The result runs in level order, which road() depends on.
std::vector<Point> levelsInWorld() {
    std::vector<Point> out;
    for (int p = 0; p < kPages; ++p) {
        for (int i = 0; i < kLevelsOnPage[p]; ++i) {
            out.push_back({kLevels[p][i].x, kLevels[p][i].y + p * kPageH});
        }
    }
    return out;
}

// The road: a Catmull-Rom curve through the levels in order, sampled every few units.
std::vector<Point> road(const std::vector<Point>& levels) {
    std::vector<Point> out;
    // The curve needs a neighbour on either side of each leg. Clamping the index repeats the first
    // or last level where there is none. The list must not be empty.
    const auto at = [&](int i) {
        return levels[static_cast<size_t>(std::clamp(i, 0, static_cast<int>(levels.size()) - 1))];
    };
    for (int i = 0; i + 1 < static_cast<int>(levels.size()); ++i) {
        const Point p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        const int steps = 24;
        // Each leg stops one step short of its end, because that point is the next leg's first;
        // only the last level has to be added after the loop.
        for (int s = 0; s < steps; ++s) {
            const double t = static_cast<double>(s) / steps, t2 = t * t, t3 = t2 * t;
            const auto blend = [&](double a, double b, double c, double d) {
                // At t = 0 this comes to b and at t = 1 to c, so the road passes exactly through
                // every level. The outer two points only shape its direction there.
                return 0.5 * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 +
                              (-a + 3 * b - 3 * c + d) * t3);
            };
            out.push_back({blend(p0.x, p1.x, p2.x, p3.x), blend(p0.y, p1.y, p2.y, p3.y)});
        }
    }
    out.push_back(levels.back());
    // Past the last level the road fades into the sky; before the first it comes in
    // from the bottom edge.
    out.insert(out.begin(), {levels.front().x - 40, -60});
    return out;
}

// Distance from (x, y) to the nearest of `points`.
double distanceTo(const std::vector<Point>& points, double x, double y) {
    // Measures to the points themselves, not to the lines between them. On a leg 240 long the
    // road's samples are about 10 apart on average, close enough for the clearances used here. An
    // empty list gives 1e9, which counts as far from everything.
    double best = 1e9;
    for (const Point& p : points)
        best = std::min(best, std::hypot(p.x - x, p.y - y));
    return best;
}

enum class Kind { Bush, Flower, Pine, Pond, Rock, Cactus, SnowPine, Crystal, Cloud, Star };

// One piece of scenery. The point is its foot in world coordinates and the size its basic height,
// which paint() scales for some kinds. The seed gives it its own noise, so a thing that crosses a
// page edge is painted alike on both pages.
struct Decoration {
    Kind kind;
    Point at;
    double size;
    std::uint32_t seed;
};

// Splits r, a draw from 0 to 1, between the two kinds of a zone: in the forest 0.79 gives a pine
// and 0.8 a pond. Zone 4 falls to the default.
Kind pickKind(int zone, double r) {
    switch (zone) {
        case 0:
            return r < 0.55 ? Kind::Bush : Kind::Flower;
        case 1:
            return r < 0.8 ? Kind::Pine : Kind::Pond;
        case 2:
            return r < 0.6 ? Kind::Rock : Kind::Cactus;
        case 3:
            return r < 0.7 ? Kind::SnowPine : Kind::Crystal;
        default:
            return r < 0.35 ? Kind::Cloud : Kind::Star;
    }
}

// Scenery on a jittered grid over the whole map, kept off the road and the plates.
std::vector<Decoration> decorations(const std::vector<Point>& path,
                                    const std::vector<Point>& levels) {
    std::vector<Decoration> out;
    Noise noise(77);
    const double cell = 82;
    // Each cell of 82 gets one candidate, placed anywhere within it, so the scenery is loose but
    // never leaves out a whole region by chance alone.
    for (double gy = 0; gy < kPages * kPageH; gy += cell) {
        for (double gx = 20; gx < kPageW; gx += cell) {
            const double x = gx + noise.range(0, cell), y = gy + noise.range(0, cell);
            const double r = noise.uniform(), sizeDraw = noise.uniform();
            // Up to 1e9 fits easily in 32 bits.
            const auto seed = static_cast<std::uint32_t>(noise.uniform() * 1e9);
            const double height = 34 + 34 * sizeDraw;
            // Neither the foot nor the top of a thing may touch the road or a plate.
            if (distanceTo(path, x, y) < 78 || distanceTo(path, x, y + height) < 50 ||
                distanceTo(levels, x, y + height / 2) < 110) {
                continue;
            }
            // The height is shifted by up to 120 before the zone is rounded to a whole one, so
            // near a boundary the kinds of both zones mingle instead of changing along a line.
            // This draw is skipped for rejected candidates, so moving a level can alter the
            // scenery that comes after it in the grid.
            const int zone = static_cast<int>(std::lround(zoneAt(y + noise.range(-120, 120))));
            const Kind kind = pickKind(std::clamp(zone, 0, kPages - 1), r);
            out.push_back({kind, {x, y}, height, seed});
        }
    }
    // Nearer (lower) things overlap farther ones.
    std::stable_sort(out.begin(), out.end(),
                     [](const Decoration& a, const Decoration& b) { return a.at.y > b.at.y; });
    return out;
}

// Painters draw in a frame with y down and the origin where the thing meets the ground.
void bush(cairo_t* cr, double s, Noise& n) {
    const Colour leaf = Colour::hex(0x3e8f48);
    // The middle circle sits higher than the two beside it. All three go into one path, so they
    // are outlined and shaded as a single shape.
    for (int i = 0; i < 3; ++i) {
        paths::circle(cr, (i - 1) * s * 0.3, -s * (0.35 + (i == 1 ? 0.15 : 0)), s * 0.34);
    }
    style::outline(cr, 3);
    style::fillVertical(cr, leaf.lighter(0.25), leaf.darker(0.2), -s * 0.8, 0);
    // Circles add to the current path, so the leaves are cleared away before the berries are
    // filled.
    cairo_new_path(cr);
    for (int i = 0; i < 3; ++i) {
        paths::circle(cr, n.range(-0.3, 0.3) * s, -n.range(0.3, 0.6) * s, s * 0.06);
    }
    Colour::hex(0xff7b9c).use(cr);
    cairo_fill(cr);
}

void flower(cairo_t* cr, double s, Noise& n) {
    // Drawn once, so the three blooms of a clump share a colour. Each has its own height between
    // 0.35 and 0.6 of s.
    const Colour petal = palette::kRainbow[static_cast<int>(n.range(0, 6))];
    for (int k = 0; k < 3; ++k) {
        const double x = (k - 1) * s * 0.28, top = -s * n.range(0.35, 0.6);
        cairo_new_path(cr);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, top);
        palette::kInk.alpha(0.8).use(cr);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        // The petals come after the stem to cover its top end.
        for (int i = 0; i < 5; ++i) {
            const double a = i * 2 * kPi / 5;
            paths::circle(cr, x + s * 0.09 * std::sin(a), top - s * 0.09 * std::cos(a), s * 0.08);
        }
        style::outline(cr, 2);
        petal.use(cr);
        cairo_fill(cr);
        paths::circle(cr, x, top, s * 0.05);
        palette::kGold.use(cr);
        cairo_fill(cr);
    }
}

void pine(cairo_t* cr, double s, bool snowy) {
    cairo_rectangle(cr, -s * 0.06, -s * 0.2, s * 0.12, s * 0.2);
    style::outline(cr, 3);
    Colour::hex(0x7a4a2e).use(cr);
    cairo_fill(cr);
    const Colour needle = snowy ? Colour::hex(0x3d6b7a) : Colour::hex(0x23664f);
    for (int tier = 0; tier < 3; ++tier) {
        const double base = -s * (0.15 + tier * 0.25), top = base - s * 0.45;
        const double half = s * (0.36 - tier * 0.08);
        const double tri[] = {-half, base, half, base, 0, top};
        paths::polygon(cr, tri, 3);
        style::outline(cr, 3);
        style::fillVertical(cr, needle.lighter(0.2), needle.darker(0.2), top, base);
        cairo_new_path(cr);
        if (snowy) {
            // The snow reaches 0.2 down a tier 0.45 tall, where the tier is about 0.44 of its full
            // width; the factor 0.45 therefore makes the cap follow its slopes.
            const double cap[] = {-half * 0.45, top + s * 0.2, half * 0.45, top + s * 0.2, 0, top};
            paths::polygon(cr, cap, 3);
            Colour::hex(0xf4f7ff).use(cr);
            cairo_fill(cr);
        }
    }
}

void pond(cairo_t* cr, double s) {
    // The scale turns a unit circle into an ellipse 1.4 s wide and 0.64 s tall with its lower edge
    // on the ground. It is undone before the outline, as otherwise the line would be squashed as
    // well; the path keeps its shape.
    cairo_save(cr);
    cairo_scale(cr, s * 0.7, s * 0.32);
    paths::circle(cr, 0, -1, 1);
    cairo_restore(cr);
    style::outline(cr, 3);
    style::fillVertical(cr, Colour::hex(0x7fd6f0), Colour::hex(0x2f8fc0), -s * 0.64, 0);
    cairo_new_path(cr);
    cairo_move_to(cr, -s * 0.3, -s * 0.38);
    cairo_line_to(cr, s * 0.05, -s * 0.38);
    Colour{1, 1, 1, 0.6}.use(cr);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void rock(cairo_t* cr, double s, Noise& n) {
    // Only the left shoulder and the right one vary; the peak and the foot are fixed.
    const double pts[] = {-s * 0.45, 0,        -s * 0.38, -s * n.range(0.3, 0.45),
                          -s * 0.1,  -s * 0.6, s * 0.25,  -s * n.range(0.45, 0.6),
                          s * 0.45,  -s * 0.2, s * 0.42,  0};
    paths::polygon(cr, pts, 6);
    style::outline(cr, 3);
    style::fillVertical(cr, Colour::hex(0xd9a27a), Colour::hex(0x9a5f44), -s * 0.6, 0);
}

void cactus(cairo_t* cr, double s) {
    paths::roundedRect(cr, -s * 0.1, -s * 0.8, s * 0.2, s * 0.8, s * 0.1);
    paths::roundedRect(cr, -s * 0.34, -s * 0.55, s * 0.14, s * 0.3, s * 0.07);
    paths::roundedRect(cr, -s * 0.34, -s * 0.32, s * 0.3, s * 0.12, s * 0.06);
    paths::roundedRect(cr, s * 0.2, -s * 0.68, s * 0.14, s * 0.3, s * 0.07);
    paths::roundedRect(cr, s * 0.04, -s * 0.45, s * 0.3, s * 0.12, s * 0.06);
    style::outline(cr, 3);
    // With the winding rule the places where trunk, arms and elbows overlap are filled rather than
    // left as holes. paint() puts the former rule back.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Colour::hex(0x4f9a52).use(cr);
    cairo_fill(cr);
}

void crystal(cairo_t* cr, double s) {
    const double shard[] = {-s * 0.15, 0,       -s * 0.2, -s * 0.4, 0,
                            -s * 0.75, s * 0.2, -s * 0.4, s * 0.15, 0};
    paths::polygon(cr, shard, 5);
    style::outline(cr, 3);
    style::fillVertical(cr, Colour::hex(0xe8fbff), Colour::hex(0x8fd3f0), -s * 0.75, 0);
}

void cloud(cairo_t* cr, double s) {
    paths::circle(cr, -s * 0.35, -s * 0.25, s * 0.25);
    paths::circle(cr, 0, -s * 0.38, s * 0.34);
    paths::circle(cr, s * 0.38, -s * 0.24, s * 0.24);
    // The box fills the gaps under the three puffs and gives the cloud a flat base at the ground
    // line.
    cairo_rectangle(cr, -s * 0.35, -s * 0.3, s * 0.73, s * 0.3);
    style::outline(cr, 3);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    style::fillVertical(cr, Colour::hex(0xf3efff), Colour::hex(0xb3a9e0), -s * 0.72, 0);
}

void twinkle(cairo_t* cr, double s) {
    style::glow(cr, 0, -s * 0.3, s * 0.35, Colour{1, 0.95, 0.7, 0.5});
    paths::star(cr, 0, -s * 0.3, s * 0.22, s * 0.06, 4);
    Colour{1, 0.97, 0.85, 0.95}.use(cr);
    cairo_fill(cr);
}

// The page is drawn with y up, so the second flip here gives the painters their y-down frame with
// the foot at the origin. Saving and restoring also undoes any line width, cap or fill rule they
// set.
void paint(cairo_t* cr, const Decoration& d) {
    Noise n(d.seed);
    cairo_save(cr);
    cairo_translate(cr, d.at.x, d.at.y);
    cairo_scale(cr, 1, -1);
    switch (d.kind) {
        case Kind::Bush:
            bush(cr, d.size, n);
            break;
        case Kind::Flower:
            flower(cr, d.size, n);
            break;
        case Kind::Pine:
            pine(cr, d.size * 1.3, false);
            break;
        case Kind::Pond:
            pond(cr, d.size * 1.2);
            break;
        case Kind::Rock:
            rock(cr, d.size, n);
            break;
        case Kind::Cactus:
            cactus(cr, d.size * 1.1);
            break;
        case Kind::SnowPine:
            pine(cr, d.size * 1.3, true);
            break;
        case Kind::Crystal:
            crystal(cr, d.size);
            break;
        case Kind::Cloud:
            cloud(cr, d.size * 1.5);
            break;
        case Kind::Star:
            twinkle(cr, d.size);
            break;
    }
    cairo_restore(cr);
    // cairo_restore does not bring back the path, so whatever a painter left behind is dropped
    // here.
    cairo_new_path(cr);
}

// Strokes the whole road whatever page is being drawn; the canvas cuts off the rest. The dash
// pattern is the caller's, and the path must hold at least one point.
void strokeRoad(cairo_t* cr, const std::vector<Point>& path, double width, const Colour& c) {
    cairo_new_path(cr);
    cairo_move_to(cr, path[0].x, path[0].y);
    for (const Point& p : path)
        cairo_line_to(cr, p.x, p.y);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, width);
    c.use(cr);
    cairo_stroke(cr);
}

Canvas page(int p, const std::vector<Point>& levels, const std::vector<Point>& path,
            const std::vector<Decoration>& decor) {
    Canvas c(kPageW, kPageH);
    const double top = (p + 1.0) * kPageH;  // world height of the page's top edge
    // Both noises are made the same on every page and read at world positions, so the ground
    // pattern carries on across the page edges.
    const ValueNoise large(5, 260), fine(9, 60);
    c.shadePixels([&](int x, int y) {
        // Samples the middle of each pixel and turns its row into a world height. The bottom row
        // of page 1 is at 1705.5 and the top row of page 0 at 1704.5, one unit apart like any two
        // rows.
        const double wx = x + 0.5, wy = top - (y + 0.5);
        const Zone z = zoneColours(wy);
        const double v = large.fractal(wx, wy, 3) * 0.75 + fine(wx, wy) * 0.25;
        // Below 0.5 the ground runs from dark to base, above it from base towards light, and both
        // halves meet at base. The light side stops at 80%, so the palest shade is never reached
        // in full.
        return v < 0.5 ? z.dark.mix(z.base, smooth(v * 2))
                       : z.base.mix(z.light, smooth(v * 2 - 1) * 0.8);
    });
    cairo_t* cr = c.cr();
    // World coordinates: y up, page p's bottom edge at p × 1705.
    cairo_matrix_t world;
    // Maps world height to canvas rows as top - y: the page's top edge goes to row 0 and its
    // bottom edge to 1705.
    cairo_matrix_init(&world, 1, 0, 0, -1, 0, top);
    cairo_set_matrix(cr, &world);
    // Plates and scenery up to 200 beyond the page are still painted, so whatever sticks out over
    // an edge appears on both pages. The tallest pine, about 97, is well within that.
    const double margin = 200;
    // The wide ink stroke shows 6 on each side of the road laid over it. The dashes are counted
    // from the start of the whole road, so they too meet at the page edges.
    strokeRoad(cr, path, 62, palette::kInk.alpha(0.85));
    strokeRoad(cr, path, 50, kRoad);
    const double dashes[] = {18, 22};
    cairo_set_dash(cr, dashes, 2, 0);
    strokeRoad(cr, path, 6, kRoad.darker(0.18));
    cairo_set_dash(cr, nullptr, 0, 0);
    for (const Point& l : levels) {
        if (l.y < p * kPageH - margin || l.y > top + margin) continue;
        cairo_save(cr);
        cairo_translate(cr, l.x, l.y - 8);
        // The plate is a circle flattened to 0.8, as if seen at a slant. The scale is undone
        // before the outline to keep its line even.
        cairo_scale(cr, 1, 0.8);
        paths::circle(cr, 0, 0, 64);
        cairo_restore(cr);
        style::outline(cr, 6);
        // Height grows upwards here, so the light colour starts at the larger y. The plate spans
        // about 43 above the level's point to 59 below it.
        style::fillVertical(cr, Colour::hex(0xe6dcc8), Colour::hex(0xb9a88e), l.y + 44, l.y - 60);
        cairo_new_path(cr);
    }
    // Scenery goes over road and plates, in the order decorations() sorted it.
    for (const Decoration& d : decor) {
        if (d.at.y < p * kPageH - margin || d.at.y > top + margin) continue;
        paint(cr, d);
    }
    return c;
}

}  // namespace

// The levels, road and scenery are worked out once and handed to every page. The order is fixed by
// what each needs: the road runs through the levels, and the scenery keeps clear of both.
void makeLevelMap(Studio& studio) {
    const std::vector<Point> levels = levelsInWorld();
    const std::vector<Point> path = road(levels);
    const std::vector<Decoration> decor = decorations(path, levels);
    for (int p = 0; p < kPages; ++p) {
        studio.out.picture("bg/level_select_bg" + std::to_string(p) + ".jpg",
                           page(p, levels, path, decor));
    }
}

}  // namespace art
