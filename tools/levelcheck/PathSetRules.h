#pragma once

#include <string>
#include <vector>

#include "chain/ChainRules.h"
#include "engine/math/Vec2.h"

namespace levels {

/// A path set as the game loads it: the points of each path, the emplacements of the cannon
/// and the places where paths are meant to cross.
struct PathSetData {
    /// The points of each path, in path order.
    std::vector<std::vector<engine::Vec2>> paths;
    /// The cannon's bases.
    std::vector<engine::Vec2> emplacements;
    /// The declared crossings.
    std::vector<engine::Vec2> crossings;
};

/// The geometry a path set must have to be played: tracks on the screen and clear of the
/// controls and the cannon, apart from each other, evenly sampled, gently bent and long
/// enough to play on.
class PathSetRules {
  public:
    /// Neighbouring balls sit this many points apart; it is also a ball's width.
    static constexpr int kBallSpacing = ChainRules::kSpacing;
    /// A chain rushes in until its head passes this point.
    static constexpr int kEntryPoints = ChainRules::kEntryPoint;
    /// The danger warning covers a path's last points.
    static constexpr int kDangerPoints = ChainRules::kDangerDistance;
    /// Points of real play a path has at least between its entry and its danger zone.
    static constexpr int kPlayPoints = 520;
    /// The shortest path there can be.
    static constexpr int kMinPoints = kEntryPoints + kPlayPoints + kDangerPoints;
    /// The cannon turns round a point this far above its position...
    static constexpr float kCannonRise = 3.2f;
    /// ...and its barrel with the ready ball at the muzzle reaches this far round it.
    static constexpr float kCannonReach = 100;
    /// The cannon's body and pad round its turning point stay on screen and clear of the controls.
    static constexpr float kPadRadius = 80;
    /// What must stay on screen round a path's last point: the end hole, through whose floor
    /// the middle of the danger mark shows (its ring round the hole may be cut off by the
    /// narrowest screens).
    static constexpr float kDangerMarkHalf = 45;
    /// Within this distance of a declared crossing paths may come as close as they like.
    static constexpr float kCrossingRadius = 90;
    /// Two neighbouring balls on a bend are at least this far apart in space.
    static constexpr float kMinBendChord = 45;
    /// Points farther apart than this along one path count as different stretches of it.
    static constexpr int kSelfGap = 160;

    /// Every rule `set` breaks, one message each, or an empty list.
    static std::vector<std::string> check(const PathSetData& set);

  private:
    static void checkSampling(const PathSetData& set, std::vector<std::string>& faults);
    static void checkScreen(const PathSetData& set, std::vector<std::string>& faults);
    static void checkCannon(const PathSetData& set, std::vector<std::string>& faults);
    static void checkEmplacements(const PathSetData& set, std::vector<std::string>& faults);
    static void checkOverlaps(const PathSetData& set, std::vector<std::string>& faults);
    static void checkCrossings(const PathSetData& set, std::vector<std::string>& faults);
    /// Whether `p` lies where paths are meant to cross.
    static bool atCrossing(const PathSetData& set, engine::Vec2 p);
    /// How much room the drawing of point `index` of `path` takes round it.
    static float clearance(const std::vector<engine::Vec2>& path, std::size_t index);
};

}  // namespace levels
