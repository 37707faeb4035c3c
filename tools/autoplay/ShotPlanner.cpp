#include "ShotPlanner.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ShotValue.h"
#include "chain/ChainRules.h"

namespace {

// The distance a shot flies each frame, and how far before a ball's centre it touches it.
constexpr float kShotStep = ChainRules::kShotStep;
constexpr float kTouchDistance = 40;
// Points ahead of (or behind) a ball's centre to aim at, to join in front of (behind) it.
constexpr int kSideLeads[] = {20, 34};
constexpr int kCentreLeads[] = {0, 18, -18};
// The waiting ball must be this much better to be worth a swap.
constexpr float kSwapMargin = 0.5f;
// Directions tried, from straight down, for a shot into empty space.
constexpr int kThrowDirections = 24;

bool better(const ShotPlan& a, const ShotPlan& b) {
    return a.found && (!b.found || a.value > b.value);
}

}  // namespace

ShotPlanner::ShotPlanner(const std::vector<ChainForecast>& chains, const FieldView& view)
    : _chains(chains), _view(view), _flight(chains, view.field()) {}

ShotPlan ShotPlanner::plan(BALL_TYPE ready, BALL_TYPE waiting) const {
    ShotPlan shot = best(ready);
    if (waiting == BALL_NONE || waiting == ready) return shot;
    ShotPlan other = best(waiting);
    if (other.found && (!shot.found || other.value > shot.value + kSwapMargin)) {
        other.swap = true;
        return other;
    }
    return shot;
}

ShotPlan ShotPlanner::best(BALL_TYPE colour) const {
    ShotPlan chosen;
    for (const Target& target : targets(colour)) {
        // The targets come most promising first: none further on can beat a flight that
        // already does better than it promises.
        if (chosen.found && chosen.value >= target.worth) break;
        ShotPlan shot = aim(target);
        if (!shot.found) continue;
        shot.value = ShotValue::of(shot.outcome, colour, _chains);
        if (better(shot, chosen)) chosen = shot;
    }
    if (!chosen.found || chosen.value < ShotValue::kMiss) {
        ShotPlan away = throwAway();
        away.value = ShotValue::kMiss;
        if (better(away, chosen)) chosen = away;
    }
    return chosen;
}

std::vector<ShotPlanner::Target> ShotPlanner::targets(BALL_TYPE colour) const {
    std::vector<Target> found;
    for (std::size_t c = 0; c < _chains.size(); ++c) {
        const ChainForecast& chain = _chains[c];
        if (!chain.hittable()) continue;
        const int chainIndex = static_cast<int>(c);
        for (int ball = 0; ball < chain.size(); ++ball) {
            if (!chain.onPath(ball, 0)) continue;
            if (chain.marbles()[static_cast<std::size_t>(ball)].prop != PROP_NONE) {
                const float worth = ShotValue::ofPowerUp(chain, ball);
                for (int lead : kCentreLeads)
                    found.push_back({chainIndex, ball, lead, worth});
                continue;
            }
            const float front = ShotValue::ofJoining(chain, ball, colour);
            const float behind = ShotValue::ofJoining(chain, ball + 1, colour);
            for (int lead : kSideLeads) {
                found.push_back({chainIndex, ball, lead, front});
                found.push_back({chainIndex, ball, -lead, behind});
            }
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Target& a, const Target& b) { return a.worth > b.worth; });
    return found;
}

const ShotPlan& ShotPlanner::aim(const Target& target) const {
    const auto key = std::make_tuple(target.chain, target.ball, target.lead);
    if (auto known = _flown.find(key); known != _flown.end()) return known->second;
    ShotPlan& shot = _flown[key];
    const ChainForecast& chain = _chains[static_cast<std::size_t>(target.chain)];
    // Lead the ball: aim where it will be when the shot gets there.
    int frames = 0;
    engine::Vec2 aimPoint;
    engine::Vec2 muzzle;
    for (int round = 0; round < 3; ++round) {
        aimPoint = chain.pathPoint(chain.point(target.ball, frames) + target.lead);
        muzzle = _view.muzzleFor(aimPoint);
        frames = std::max(0, static_cast<int>(std::lround(
                                 (muzzle.distance(aimPoint) - kTouchDistance) / kShotStep)));
    }
    const engine::Vec2 towards = aimPoint - muzzle;
    if (towards.lengthSquared() == 0) return shot;
    const auto release = _view.firingPointAlong(muzzle, towards.getNormalized(), towards.length());
    if (release) shot = releaseAt(*release);
    return shot;
}

ShotPlan ShotPlanner::releaseAt(engine::Vec2 release) const {
    // The barrel turns towards the release point, and the shot leaves the muzzle towards it.
    const engine::Vec2 muzzle = _view.muzzleFor(release);
    const engine::Vec2 towards = release - muzzle;
    if (towards.lengthSquared() == 0) return {};
    ShotPlan shot;
    shot.found = true;
    shot.release = release;
    shot.outcome = _flight.fly(muzzle, towards.getNormalized());
    return shot;
}

ShotPlan ShotPlanner::throwAway() const {
    const engine::Vec2 from = _view.cannonPoint();
    for (int k = 0; k < kThrowDirections; ++k) {
        // Straight down first, then fanning out either side.
        const int side = (k % 2 == 0) ? 1 : -1;
        const float turn = static_cast<float>(side * ((k + 1) / 2)) * 2 *
                           std::numbers::pi_v<float> / kThrowDirections;
        const engine::Vec2 direction(std::sin(turn), -std::cos(turn));
        const auto release = _view.firingPointAlong(from, direction, 100);
        if (!release) continue;
        ShotPlan shot = releaseAt(*release);
        if (shot.found && !shot.outcome.hit) return shot;
    }
    return {};
}
