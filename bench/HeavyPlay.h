#pragma once

#include <string>

#include "HeadlessGame.h"

class PlayScene;

/// The heaviest level played headless as a busy player would: the generated assets, no
/// sound, the desktop host, a save folder of its own, and a shot fired at a ball of the ready
/// ball's colour whenever the cannon may fire. A level that is lost or won starts again, so
/// that every frame stepped is one of a level under way. One at a time per process.
class HeavyPlay {
  public:
    /// A game on the asset tree at `assetRoot` (the folder holding "res"); files under
    /// `firstFolder`, when given, are found first (a test's own level in a level's place).
    explicit HeavyPlay(const std::string& assetRoot, const std::string& firstFolder = {});
    ~HeavyPlay();
    HeavyPlay(const HeavyPlay&) = delete;
    HeavyPlay& operator=(const HeavyPlay&) = delete;

    /// The level (1 to 70) with the most paths, then the most path points, then the most balls
    /// to come; 0 when no level loads.
    int heaviestLevel();

    /// Builds level `level` with lrand48 seeded by `seed` and plays it until every chain
    /// holds balls on the screen and a shot is in flight; false when that never comes.
    bool start(int level, long seed);
    /// What comes between two frames: the level starts again when it has ended, and a shot is
    /// fired when the cannon may fire.
    void prepareFrame();
    /// Steps one frame.
    void step();
    /// `prepareFrame`, then `step`.
    void playFrame();
    /// Fires a shot when the cannon may fire.
    void aim();
    /// Starts the level again when it has ended; true when it did.
    bool restartIfOver();

    /// The play layer under way, or null.
    PlayScene* scene() const;
    /// Balls in every chain now.
    static int ballsOnBoard();
    /// Times the level was started again.
    int restarts() const { return _restarts; }

    /// Forgets all progress, on disk and in memory, and reads it afresh as at launch.
    void freshProgress() { _game.freshProgress(); }

  private:
    /// Builds the level with lrand48 seeded by `seed` and plays it until it is busy.
    bool begin(long seed);

    HeadlessGame _game;
    int _level = 0;
    long _seed = 0;
    int _shots = 0;
    int _restarts = 0;
    // Restarts since the last `start`: the seeds of a start and its restarts follow from it.
    int _restartsSinceStart = 0;
    int _framesInLevel = 0;
};
