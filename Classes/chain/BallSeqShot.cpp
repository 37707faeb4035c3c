// Shots: the hit test, the side a shot ball joins on, the glide into its place and the
// power-ups a hit sets off.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "chain/Ball.h"
#include "chain/BallSeq.h"
#include "chain/BallSeqControl.h"
#include "chain/ChainHost.h"
#include "data/DataManager.h"
#include "engine/action/CallFunc.h"
#include "engine/action/MoveTo.h"
#include "engine/action/Sequence.h"
#include "sound/SoundManager.h"

using ChainRules::kPropFrames;
using ChainRules::kSpacing;

namespace {

// A shot ball glides into its place at this many design units per frame.
constexpr float kGlideSpeed = 13;
// Turns the per-frame glide speed into seconds: a glide of 78 units takes 78 / 13 / 60 = 0.1 s.
constexpr float kFramesPerSecond = 60;

}  // namespace

// Scans from the head and returns the first ball whose centre lies within one spacing, not the
// nearest one; -1 when there is none.
int BallSeq::findHitBall(engine::Vec2 position) const {
    for (std::size_t i = 0; i < balls.size(); ++i) {
        const engine::Vec2 d = balls[i]->getPosition() - position;
        if (std::sqrt(d.x * d.x + d.y * d.y) <= static_cast<float>(kSpacing))
            return static_cast<int>(i);
    }
    return -1;
}

bool BallSeq::collisionDetection() {
    ChainHost& host = *BallSeqControl::host;
    Ball* shot = host.flyingBall;
    if (!shot) return false;
    const engine::Vec2 position = shot->getPosition();
    if (balls.empty() || path->empty()) return false;
    const int hit = findHitBall(position);
    if (hit < 0) return false;

    Ball* target = balls[static_cast<std::size_t>(hit)];
    PROP_TYPE prop = target->getPropType();
    // The kind was copied into `prop` beforehand, because the branches below still need it once
    // the ball has lost its power-up.
    if (prop != PROP_NONE) target->removeProp();

    // A tie goes in front. The neighbours are clamped only for a ball at a path end, where
    // no ball can be hit in play.
    const int point = target->getCurrentPoint();
    const int last = pathLength() - 1;
    const engine::Vec2 ahead = (*path)[static_cast<std::size_t>(std::clamp(point + 1, 0, last))];
    const engine::Vec2 behind = (*path)[static_cast<std::size_t>(std::clamp(point - 1, 0, last))];
    const int place =
        ChainRules::joinIndex(hit, position.distance(behind), position.distance(ahead));

    if (prop == PROP_NONE) {
        flyingBallInsertToSeq(place);
        // A ball placed behind others takes a point one spacing ahead of its follower, where its
        // front neighbour still sits, so the balls in front must first move on by one spacing. At
        // place 0 nothing is in front, and matching runs at once.
        if (place > 0) {
            insertIndex = place;
            pendingShift = kSpacing;
            seqState = SEQ_MAKE_ROOM;
        } else {
            tryEliminateLinkedBall(0, true);
        }
    } else {
        // A hit on a power-up uses the shot up: it never joins the chain, so `progressTotal` stays
        // as it was.
        shot->removeFromParent();
        host.flyingBall = nullptr;
        firePowerUp(prop, hit);
    }
    SoundManager::playCollision();
    return true;
}

void BallSeq::firePowerUp(PROP_TYPE prop, int index) {
    Ball* carrier = balls[static_cast<std::size_t>(index)];
    // Read before the switch, since the removals below can take the carrier itself out of the
    // chain.
    const BALL_TYPE colour = carrier->getBallType();
    switch (prop) {
        case PROP_COIN: {
            int coins = 1;
            if (DataManager::getCurrentStar() <= 0) {
                const float r = static_cast<float>(lrand48()) * (1.0f / 2147483648.0f);
                // Gives 1 to 10 coins: r = 0.37 gives 3, then 4. The largest random values round
                // to r = 1.0 as a float, and the remainder turns that 10 into 0, so 1 coin rather
                // than 11.
                coins = static_cast<int>(r * 10.0f) % 10 + 1;
            }
            BallSeqControl::host->showAddCoins(coins, carrier->getPosition());
            break;
        }
        case PROP_LIGHTING: {
            const auto [first, count] =
                ChainRules::powerUpReach(index, static_cast<int>(balls.size()));
            lightingEliminate(first, count);
            break;
        }
        case PROP_CHANGE_COLOR: {
            const auto [first, count] =
                ChainRules::powerUpReach(index, static_cast<int>(balls.size()));
            changeColorTo(first, count, colour);
            break;
        }
        case PROP_SAME_COLOR:
            tryEliminateAllSameColorBall(colour);
            break;
        case PROP_FREEZE:
            // Another hit of the same kind adds to the time left, while the other two speed
            // effects are cancelled, so they never overlap after a hit.
            freezeFrames += kPropFrames;
            slowFrames = fastFrames = 0;
            BallSeqControl::host->showFreezeFlash();
            break;
        case PROP_SLOW:
            slowFrames += kPropFrames;
            freezeFrames = fastFrames = 0;
            break;
        case PROP_FAST:
            fastFrames += kPropFrames;
            freezeFrames = slowFrames = 0;
            break;
        case PROP_NONE:
            break;
    }
}

void BallSeq::flyingBallInsertToSeq(int index) {
    ChainHost& host = *BallSeqControl::host;
    Ball* shot = host.flyingBall;
    // Cleared before the checks, so that every way out leaves no ball in flight.
    host.flyingBall = nullptr;
    if (!shot || balls.empty()) return;
    const int count = static_cast<int>(balls.size());
    // Behind the tail there is no follower to measure from, so the shot takes the tail's own point
    // and the chain makes room ahead of it.
    const int target = index < count
                           ? balls[static_cast<std::size_t>(index)]->getCurrentPoint() + kSpacing
                           : balls.back()->getCurrentPoint();
    // The last path point is excluded too: on a path of 1000 points a ball may join at 0 to 998.
    if (target < 0 || target >= pathLength() - 1) {
        shot->removeFromParent();
        return;
    }
    // Only a ball that joins has to be cleared as well.
    host.progressTotal += 1;
    balls.insert(static_cast<std::size_t>(index), shot);
    inserting = true;
    // The chain counts the ball at its final point at once; only the picture glides there.
    shot->setCurrentPoint(target);
    const engine::Vec2 place = (*path)[static_cast<std::size_t>(target)];
    const float duration = shot->getPosition().distance(place) / kGlideSpeed / kFramesPerSecond;
    // The callback holds a reference, so the chain outlives the glide.
    engine::RefPtr<BallSeq> self(this);
    shot->runAction(
        engine::Sequence::create(engine::MoveTo::create(duration, place),
                                 engine::CallFunc::create([self] { self->setInserting(false); })));
}
