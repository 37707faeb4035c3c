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
/// it looks at the running scene; on a play screen that can fire it waits its decision time,
/// buys a bomb when its skill does and a chain nears its end, chooses a shot from the chains
/// it sees, moves the cannon when another emplacement offers a much better one, swaps the
/// cannon's balls when the waiting one is better (and its skill thinks of it), and fires: a
/// finger down, moved and lifted through the frame driver, as a player's would be. Its aim
/// strays by the skill's error; that and its other draws come from lrand48.
class AutoPlayer {
  public:
    /// What the player has done so far.
    struct Tally {
        int shots = 0;
        /// Shots that ended where the player expected: in the chain and at the place it
        /// aimed for, or without joining any when it expected that.
        int landed = 0;
        /// Taps on the cannon that swapped its balls, and bombs bought.
        int swaps = 0;
        int bombs = 0;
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

    /// Whether `play` would fire on a release now.
    static bool canFire(const PlayScene& play);

  private:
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
    /// Frames to wait before the next decision, drawn from the skill's range.
    int decisionTime() const;
    /// The chains as the skill sees them: forecast, or standing as they are now.
    std::vector<ChainForecast> look(const PlayScene& play) const;
    /// Whether the skill buys a bomb now: its level has come, a chain nears its end and the
    /// coins are there.
    bool wantsBomb(const PlayScene& play, const std::vector<ChainForecast>& chains) const;
    /// Taps the bomb button; false when the screen has none.
    bool tapBomb(const PlayScene& play);
    /// The shot the skill takes: the best plan, without the swap when it does not think of it.
    ShotPlan choose(const PlayScene& play, const std::vector<ChainForecast>& chains,
                    const FieldView& view) const;
    /// Fires `shot` with the skill's stray and follows it.
    void fire(const PlayScene& play, const FieldView& view, const ShotPlan& shot);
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
    // Frames this decision takes, drawn when the cannon becomes ready.
    int _decisionFrames = 0;
    // Frames since the cannon last moved, so that it does not go back and forth.
    int _sinceMove = 0;
    // The last shot while it flies, and where it was expected to end.
    engine::RefPtr<Ball> _shot;
    ShotOutcome _expected;
};
