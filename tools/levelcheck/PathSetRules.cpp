/*
 * Turns a path set's geometry into a list of messages, each naming the measured place and most of
 * them the remedy. `check` runs six passes in a fixed order; they share nothing but the list they
 * append to, so a fault found by one never stops another. The passes over tracks mostly stop at
 * the first bad point, so that one mistake does not fill the list. Messages count paths,
 * emplacements and crossings from 1 but points from 0, as the data's indices do.
 */
#include "PathSetRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "PointGrid.h"
#include "ScreenLayout.h"
#include "TrackStyle.h"

namespace levels {
namespace {

using Points = std::vector<engine::Vec2>;

std::string at(engine::Vec2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", p.x, p.y);
    return text;
}

std::string pathPoint(std::size_t path, std::size_t index, const Points& points) {
    // The path number is shifted to start at 1 while the point stays a raw index, so it can be
    // looked up directly in the path's data. `index` must lie inside `points`.
    return "path " + std::to_string(path + 1) + " point " + std::to_string(index) + " " +
           at(points[index]);
}

// `value` with `decimals` decimals.
std::string fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Rounds to whole units for the messages only: the narrowest screen, 590.77 units wide, is named
// "591-wide", while the checks use the exact value.
std::string width(double w) {
    return fixed(w, 0);
}

// The x and y range of `box` shrunk by `margin` on each side, for advice.
std::string inside(const Box& box, double margin) {
    // For the narrowest screen, whose visible x runs from 64.6 to 655.4, a margin of 80 gives "145
    // to 575 and y 80 to 1200".
    return fixed(box.left + margin, 0) + " to " + fixed(box.right - margin, 0) + " and y " +
           fixed(box.bottom + margin, 0) + " to " + fixed(box.top - margin, 0);
}

// Distances to the cannon are measured from this raised point, not from the emplacement itself,
// because the barrel and the pad are centred on it.
engine::Vec2 turningPoint(engine::Vec2 emplacement) {
    return {emplacement.x, emplacement.y + PathSetRules::kCannonRise};
}

}  // namespace

// The last point is tested first, so the only point of a one-point path counts as its end. Writing
// `index + 1` rather than `size() - 1` avoids unsigned wrap-round. The start needs room for the
// portal's radius, the end for the larger of that and the danger mark, and points between them for
// half the track's width.
float PathSetRules::clearance(const Points& path, std::size_t index) {
    if (index + 1 == path.size()) {
        return std::max(static_cast<float>(TrackStyle::kPortalRadius), kDangerMarkHalf);
    }
    return static_cast<float>(index == 0 ? TrackStyle::kPortalRadius : TrackStyle::kHalfWidth);
}

// The comparison is strict: a point exactly `kCrossingRadius` from a crossing is not excused.
bool PathSetRules::atCrossing(const PathSetData& set, engine::Vec2 p) {
    for (engine::Vec2 c : set.crossings) {
        if (c.distance(p) < kCrossingRadius) return true;
    }
    return false;
}

// A path that is too short still goes through the two tests below, so its length and its shape are
// reported together. Both loops do nothing when there are too few points to compare.
void PathSetRules::checkSampling(const PathSetData& set, std::vector<std::string>& faults) {
    for (std::size_t k = 0; k < set.paths.size(); ++k) {
        const Points& path = set.paths[k];
        std::string name = "path " + std::to_string(k + 1);
        if (path.size() < static_cast<std::size_t>(kMinPoints)) {
            faults.push_back(name + " has " + std::to_string(path.size()) + " points; it needs " +
                             std::to_string(kMinPoints) + ": " + std::to_string(kEntryPoints) +
                             " to enter, " + std::to_string(kPlayPoints) + " of play and " +
                             std::to_string(kDangerPoints) + " of danger zone; lengthen it by " +
                             std::to_string(kMinPoints - path.size()) + " points");
        }
        for (std::size_t i = 1; i < path.size(); ++i) {
            float step = path[i].distance(path[i - 1]);
            if (step < 0.9f || step > 1.1f) {
                faults.push_back(pathPoint(k, i, path) + " is " + fixed(step, 2) +
                                 " from the point before; points are one unit apart");
                // Only the first bad step is named, since a path sampled at the wrong spacing
                // would otherwise give a message for almost every point.
                break;
            }
        }
        // Between points one unit apart, a straight stretch gives a chord about as long as the
        // index gap, and a bend shortens it. Adding to `i` instead of subtracting from `size()`
        // keeps the unsigned arithmetic from wrapping on a path shorter than one ball spacing.
        for (std::size_t i = 0; i + kBallSpacing < path.size(); ++i) {
            float chord = path[i].distance(path[i + kBallSpacing]);
            if (chord < kMinBendChord) {
                faults.push_back(name + " bends too sharply at point " + std::to_string(i) + " " +
                                 at(path[i]) + ": balls " + std::to_string(kBallSpacing) +
                                 " points apart are only " + fixed(chord, 1) +
                                 " apart; widen the bend");
                break;
            }
        }
    }
}

void PathSetRules::checkScreen(const PathSetData& set, std::vector<std::string>& faults) {
    // The narrowest screen is enough for this test, because a wider one shows at least as much of
    // the field.
    ScreenLayout narrowest(ScreenLayout::kNarrowestWidth);
    Box visible = narrowest.visibleField();
    for (std::size_t k = 0; k < set.paths.size(); ++k) {
        const Points& path = set.paths[k];
        for (std::size_t i = 0; i < path.size(); ++i) {
            // `depth` is negative outside the box, so a point off the screen fails as surely as
            // one too near its edge. A point halfway along a path must have x of at least 64.6
            // plus half the track's width.
            if (visible.depth(path[i]) < clearance(path, i)) {
                faults.push_back(pathPoint(k, i, path) + ": the track is not inside the " +
                                 width(narrowest.width()) + "-wide screen; keep it within x " +
                                 inside(visible, clearance(path, i)));
                break;
            }
        }
        // Each zone is reported once per path, at the narrowest screen where it is hit.
        std::vector<std::string> reported;
        for (double w : ScreenLayout::checkedWidths()) {
            for (const ScreenLayout::Zone& zone : ScreenLayout(w).reservedZones()) {
                // Zones are told apart by name because their boxes move and grow with the screen's
                // width. A zone already hit is skipped at the wider screens.
                if (std::find(reported.begin(), reported.end(), zone.name) != reported.end()) {
                    continue;
                }
                for (std::size_t i = 0; i < path.size(); ++i) {
                    // The distance is 0 inside the zone, so a point under the control fails along
                    // with one whose drawn track only touches it.
                    if (zone.box.distance(path[i]) < clearance(path, i)) {
                        faults.push_back(pathPoint(k, i, path) + ": the track runs under " +
                                         zone.name + " on a " + width(w) +
                                         "-wide screen; move it away from " + zone.name);
                        reported.push_back(zone.name);
                        break;
                    }
                }
            }
        }
    }
}

void PathSetRules::checkCannon(const PathSetData& set, std::vector<std::string>& faults) {
    // The barrel's reach is measured to the track's edge rather than its centre line, hence the
    // half width on top.
    float room = kCannonReach + static_cast<float>(TrackStyle::kHalfWidth);
    for (std::size_t k = 0; k < set.paths.size(); ++k) {
        const Points& path = set.paths[k];
        for (std::size_t e = 0; e < set.emplacements.size(); ++e) {
            engine::Vec2 centre = turningPoint(set.emplacements[e]);
            for (std::size_t i = 0; i < path.size(); ++i) {
                if (path[i].distance(centre) < room) {
                    std::string emplacement = std::to_string(e + 1) + " " + at(set.emplacements[e]);
                    faults.push_back(pathPoint(k, i, path) +
                                     ": the track runs under the cannon on emplacement " +
                                     emplacement + "; keep the track " + fixed(room, 0) +
                                     " from it, or move the emplacement");
                    // Leaves only the loop over points: the same path is still tested against the
                    // remaining emplacements.
                    break;
                }
            }
        }
    }
}

void PathSetRules::checkEmplacements(const PathSetData& set, std::vector<std::string>& faults) {
    for (std::size_t e = 0; e < set.emplacements.size(); ++e) {
        std::string name = "emplacement " + std::to_string(e + 1) + " " + at(set.emplacements[e]);
        engine::Vec2 centre = turningPoint(set.emplacements[e]);
        if (ScreenLayout(ScreenLayout::kNarrowestWidth).visibleField().depth(centre) < kPadRadius) {
            faults.push_back(
                name + ": the cannon is not inside the " + width(ScreenLayout::kNarrowestWidth) +
                "-wide screen; keep it within x " +
                inside(ScreenLayout(ScreenLayout::kNarrowestWidth).visibleField(), kPadRadius));
        }
        // One message covers all zones and widths for an emplacement, unlike the tracks, which get
        // one for each zone. Widths rise, so the message names the narrowest screen where the
        // cannon is covered.
        bool covered = false;
        for (double w : ScreenLayout::checkedWidths()) {
            for (const ScreenLayout::Zone& zone : ScreenLayout(w).reservedZones()) {
                if (!covered && zone.box.distance(centre) < kPadRadius) {
                    faults.push_back(name + ": the cannon is under " + zone.name + " on a " +
                                     width(w) + "-wide screen; move the emplacement away from " +
                                     zone.name);
                    covered = true;
                }
            }
        }
        // Starting after `e` reports each pair once and never compares an emplacement with itself.
        // Both cannons are raised equally, so the emplacements' own distance serves; it must reach
        // 160, two pad radii.
        for (std::size_t f = e + 1; f < set.emplacements.size(); ++f) {
            if (set.emplacements[e].distance(set.emplacements[f]) < 2 * kPadRadius) {
                faults.push_back(name + " overlaps emplacement " + std::to_string(f + 1) + " " +
                                 at(set.emplacements[f]) + "; emplacements keep " +
                                 fixed(2 * kPadRadius, 0) + " apart");
            }
        }
    }
}

// Works in two steps: each point outside the crossings looks up its neighbours in a grid, and the
// closest meeting of each pair of paths is kept; then each pair with a meeting gives one message.
// Keeping the minimum points the designer at the worst place instead of listing a whole parallel
// stretch.
void PathSetRules::checkOverlaps(const PathSetData& set, std::vector<std::string>& faults) {
    // The cell size must be no smaller than the radius passed to `near` below, or close points
    // would be missed.
    PointGrid grid(kBallSpacing);
    for (std::size_t k = 0; k < set.paths.size(); ++k)
        grid.add(static_cast<int>(k), set.paths[k]);
    // The closest unintended meeting of each pair of paths (a path with itself included).
    struct Meeting {
        // Infinity stands for "no meeting found" and is what the reporting loop tests for.
        float distance = std::numeric_limits<float>::infinity();
        int i = 0, j = 0;
    };
    std::size_t n = set.paths.size();
    // A flat table with path `a` as row and `b` as column; only entries with b >= a are ever
    // filled.
    std::vector<Meeting> meetings(n * n);
    for (std::size_t a = 0; a < n; ++a) {
        const Points& path = set.paths[a];
        for (std::size_t i = 0; i < path.size(); ++i) {
            if (atCrossing(set, path[i])) continue;
            grid.near(path[i], kBallSpacing, [&](const PointGrid::Entry& other, float d) {
                auto b = static_cast<std::size_t>(other.path);
                // Counts each pair of paths from one side only. Within one path, the other point
                // must be more than `kSelfGap` indices ahead: from point 100, point 260 is ignored
                // and 261 counts. Without this gap, a point's own neighbours along the track would
                // be taken for an overlap.
                bool later = b > a || (b == a && other.index > static_cast<int>(i) + kSelfGap);
                Meeting& m = meetings[a * n + b];
                // The crossing test comes last because it loops over the crossings, and most
                // candidates fail the cheaper tests first.
                if (later && d < m.distance && !atCrossing(set, set.paths[b][other.index])) {
                    m = {d, static_cast<int>(i), other.index};
                }
                // Returning true keeps the search going; stopping at the first neighbour could
                // miss a closer one.
                return true;
            });
        }
    }
    for (std::size_t a = 0; a < n; ++a) {
        for (std::size_t b = a; b < n; ++b) {
            const Meeting& m = meetings[a * n + b];
            if (!std::isfinite(m.distance)) continue;
            std::string what = a == b ? "path " + std::to_string(a + 1) + " runs into itself"
                                      : "paths " + std::to_string(a + 1) + " and " +
                                            std::to_string(b + 1) + " come too close";
            faults.push_back(what + ": " + pathPoint(a, m.i, set.paths[a]) + " is " +
                             fixed(m.distance, 1) + " from " + pathPoint(b, m.j, set.paths[b]) +
                             "; tracks keep " + std::to_string(kBallSpacing) +
                             " apart except at declared crossings: move them apart, or declare "
                             "the crossing");
        }
    }
}

// Guards against stale declarations, which would switch off the overlap check around them. It
// gathers the points within the crossing's radius and looks for two of them, on different paths or
// on distant stretches of one, that are closer than a ball spacing.
void PathSetRules::checkCrossings(const PathSetData& set, std::vector<std::string>& faults) {
    for (std::size_t c = 0; c < set.crossings.size(); ++c) {
        engine::Vec2 place = set.crossings[c];
        std::vector<PointGrid::Entry> close;
        for (std::size_t k = 0; k < set.paths.size(); ++k) {
            for (std::size_t i = 0; i < set.paths[k].size(); ++i) {
                if (set.paths[k][i].distance(place) < kCrossingRadius) {
                    close.push_back({static_cast<int>(k), static_cast<int>(i)});
                }
            }
        }
        bool crosses = false;
        for (std::size_t x = 0; x < close.size() && !crosses; ++x) {
            for (std::size_t y = x + 1; y < close.size() && !crosses; ++y) {
                const PointGrid::Entry& p = close[x];
                const PointGrid::Entry& q = close[y];
                // The same meaning of "different stretches" as in `checkOverlaps`, so a path that
                // crosses itself justifies a crossing but a single track passing through does not.
                bool apart = p.path != q.path || std::abs(p.index - q.index) > kSelfGap;
                crosses = apart && set.paths[p.path][p.index].distance(set.paths[q.path][q.index]) <
                                       kBallSpacing;
            }
        }
        // A crossing with no track near it leaves `close` empty and ends here too.
        if (!crosses) {
            faults.push_back("crossing " + std::to_string(c + 1) + " " + at(place) +
                             " is not where two tracks cross; move it there, or remove it");
        }
    }
}

std::vector<std::string> PathSetRules::check(const PathSetData& set) {
    std::vector<std::string> faults;
    checkSampling(set, faults);
    checkScreen(set, faults);
    checkCannon(set, faults);
    checkEmplacements(set, faults);
    checkOverlaps(set, faults);
    checkCrossings(set, faults);
    return faults;
}

}  // namespace levels
