#pragma once

#include "ShotPlanner.h"
#include "Skill.h"
#include "chain/Ball.h"
#include "engine/base/RefPtr.h"

namespace engine {
class FrameDriver;
class Node;
class Sprite;
}  // namespace engine

class PlayScene;

/// A player for the play screen, with the hand and eye of a `Skill`. Once before every frame
/// it looks at the running scene; on a play screen that can fire it waits its reaction time,
/// chooses a shot from the chains it sees, moves the cannon when another emplacement offers
/// a much better one, swaps the cannon's balls when the waiting one is better, and fires: a
/// finger down, moved and lifted through the frame driver, as a player's would be. Its aim
/// strays by the skill's error, drawn with lrand48.
class AutoPlayer {
  public:
    /// What the player has done so far.
    struct Tally {
        int shots = 0;
        /// Shots that ended where the player expected: in the chain and at the place it
        /// aimed for, or without joining any when it expected that.
        int landed = 0;
    };

    /// A player touching through `driver`.
    AutoPlayer(engine::FrameDriver& driver, Skill skill);

    /// Looks at the running scene and touches it when it is time; call once before each
    /// frame is stepped.
    void act();
    /// The play layer of the running scene, or null when none is playing.
    static PlayScene* runningPlay();
    /// What it has done.
    const Tally& tally() const { return _tally; }

  private:
    /// Whether `play` would fire on a release now.
    static bool canFire(const PlayScene& play);
    /// Whether the chain `outcome` expects to hit will move as forecast, and no other chain is
    /// busy making room or closing a gap.
    static bool calm(const std::vector<ChainForecast>& chains, const ShotOutcome& outcome);
    /// The best shot for the cannon's balls, seen through `view`.
    static ShotPlan planFrom(const PlayScene& play, const std::vector<ChainForecast>& chains,
                             const FieldView& view);
    /// The emplacement from which `chains` offer a much better shot than `here`, if any.
    const engine::Sprite* betterEmplacement(const PlayScene& play, const engine::Node& root,
                                            const std::vector<ChainForecast>& chains,
                                            const ShotPlan& here) const;
    /// A normally distributed angle of the skill's spread, in radians.
    float strayAngle() const;
    /// Lifts a finger at `point` of the play field after moving it there.
    void release(const FieldView& view, engine::Vec2 point);
    /// Once the last shot has ended, counts whether it ended as expected.
    void followShot(const PlayScene& play);

    engine::FrameDriver& _driver;
    Skill _skill;
    Tally _tally;
    // Frames the cannon has been ready to fire.
    int _readyFrames = 0;
    // Frames since the cannon last moved, so that it does not go back and forth.
    int _sinceMove = 0;
    // The last shot while it flies, and where it was expected to end.
    engine::RefPtr<Ball> _shot;
    ShotOutcome _expected;
};
