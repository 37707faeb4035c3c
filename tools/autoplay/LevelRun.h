#pragma once

namespace engine {
class FrameDriver;
}  // namespace engine

class AutoPlayer;
class GameOver;

/// How one level ended.
struct LevelResult {
    /// The level, from 1.
    int level = 0;
    /// False when the frame limit came before the result panel.
    bool finished = false;
    bool won = false;
    /// Stars this result earned (0 after a loss).
    int stars = 0;
    /// The level's score when the result panel came.
    int score = 0;
    /// Frames from the first frame of play to the result panel.
    int frames = 0;
    /// The player's shots, and those that ended where it expected them to.
    int shots = 0;
    int landed = 0;
    /// The player's swaps of the cannon's balls and the bombs it bought.
    int swaps = 0;
    int bombs = 0;
};

/// Plays the running play screen to its end: steps frames, the player acting before each,
/// until the result panel is up, and reads the result from it.
class LevelRun {
  public:
    /// A run stepping `driver`, played by `player` (null: nobody touches the screen).
    LevelRun(engine::FrameDriver& driver, AutoPlayer* player);

    /// Steps until the result panel shows, at most `frameLimit` frames.
    LevelResult toResult(int frameLimit);
    /// The result panel on the running scene, or null.
    static GameOver* resultPanel();

  private:
    engine::FrameDriver& _driver;
    AutoPlayer* _player;
};
