/*
 * Simulates one shot against the forecast chains, frame by frame, until it touches a ball or
 * leaves the field. The first ball in reach decides the outcome, so the order of chains and balls
 * matters when several are near.
 */
#include "ShotFlight.h"

#include <cmath>

#include "chain/ChainRules.h"

namespace {

// The distance a shot flies each frame.
constexpr float kShotStep = ChainRules::kShotStep;

}  // namespace

// The chains are held by reference and must outlive the flight.
ShotFlight::ShotFlight(const std::vector<ChainForecast>& chains, engine::Size field)
    : _chains(chains), _field(field) {}

ShotOutcome ShotFlight::fly(engine::Vec2 muzzle, engine::Vec2 direction) const {
    ShotOutcome outcome;
    engine::Vec2 at = muzzle;
    // Squared, to compare with `distanceSquared` without taking a root.
    const float reach = static_cast<float>(ChainRules::kSpacing) * ChainRules::kSpacing;
    // Only a hit or leaving the field ends this loop, so `direction` must not be zero.
    for (int frame = 0;; ++frame) {
        outcome.frames = frame + 1;
        for (std::size_t c = 0; c < _chains.size(); ++c) {
            const ChainForecast& chain = _chains[c];
            if (!chain.hittableAt(frame)) continue;
            // `count` can go beyond `size()` as further balls come in; the test on `size()` below
            // keeps those from being looked up in `marbles()`.
            for (int ball = 0; ball < chain.count(frame); ++ball) {
                if (!chain.onPath(ball, frame) ||
                    chain.position(ball, frame).distanceSquared(at) > reach)
                    continue;
                const int point = chain.point(ball, frame);
                outcome.hit = true;
                outcome.chain = static_cast<int>(c);
                outcome.ball = ball;
                // The distances to the path points on either side of the ball tell whether the
                // shot goes in before or behind it.
                outcome.place = ChainRules::joinIndex(ball, at.distance(chain.pathPoint(point - 1)),
                                                      at.distance(chain.pathPoint(point + 1)));
                // A ball still to come carries no power-up.
                outcome.joins = ball >= chain.size() ||
                                chain.marbles()[static_cast<std::size_t>(ball)].prop == PROP_NONE;
                return outcome;
            }
        }
        const engine::Vec2 next = at + direction * kShotStep;
        if (next.x > _field.width || next.x < 0 || next.y > _field.height || next.y < 0)
            return outcome;
        at = next;
    }
}
