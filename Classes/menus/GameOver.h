#pragma once

#include "engine/math/Vec2.h"
#include "engine/scene/Layer.h"

namespace engine {
class Button;
class ImageView;
}  // namespace engine

/// The result panel that ends a level, put over the play scene. Building it settles the
/// level's results into the saved progress (best score, stars, next level, coin reward);
/// then the panel slides in with the outcome, the stars one after another, the rows of best
/// score, score and reward, and the buttons to the level map, to a retry and, after a win,
/// to the next level. Saves the progress when torn down.
class GameOver : public engine::Layer {
  public:
    /// A new, autoreleased panel for the level `playScene` has just ended, or null when there
    /// is no play layer to read the result from or the panel picture is missing.
    static GameOver* create();
    /// Writes the results it settled as the panel is left.
    void onExit() override;
    /// Settles the results, then builds the panel and starts it sliding in.
    bool init() override;

    /// Shows star `index` with its sound, jump and scaling, then shakes the panel and goes
    /// on to the next star; nothing from one past the last star earned.
    void playWinStars(int index);
    /// Shakes the panel and bursts star particles at `position` (panel coordinates).
    void playShake(engine::Vec2 position);

    /// The panel holding the outcome, the stars, the rows and the buttons.
    engine::ImageView* getPanel() const { return _panel; }
    /// Coins this result earned (0 after a loss).
    int getReward() const { return _reward; }
    /// Stars this result earned (0 after a loss, else 1 to 3).
    int getStarCount() const { return _starCount; }

  private:
    /// Stores a better score and, after a win, better stars, the best level raised to
    /// `nextLevel` and the reward; returns the best score to show.
    int settleResults(int level, int score, bool won, int nextLevel);
    /// The full-screen layer under the panel that keeps touches from the play scene.
    void blockPlayScene();
    /// The panel with the outcome, the hidden stars and the buttons; false without it.
    bool buildPanel(bool won, int nextLevel);
    /// The three buttons' pictures, places and actions.
    void addButtons(bool won, int nextLevel);
    /// The shadow strip and the three rows sliding in, then the stars.
    void showRows(int bestScore, int score);
    /// The retry button's action: the same level again, sliding in.
    static void retry();
    /// The next button's action: level `nextLevel`.
    static void playNext(int nextLevel);
    /// The desktop's keys for the next level (a retry after a loss) and for a retry; the back
    /// keys are the play layer's.
    void listenToKeys(bool won, int nextLevel);

    engine::ImageView* _panel = nullptr;
    engine::Button* _retryButton = nullptr;
    engine::Button* _levelMapButton = nullptr;
    int _reward = 0;
    int _starCount = 0;
    bool _leaving = false;
};
