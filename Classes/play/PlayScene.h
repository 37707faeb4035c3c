#pragma once

#include <array>
#include <string>

#include "data/MyTaskData.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Layer.h"

namespace engine {
class LayerColor;
class LoadingBar;
class Node;
class Sprite;
}  // namespace engine

class Ball;
class Cannon;

/// The play layer: the state of the level being played (the ball in flight, the counters and
/// flags the chains read and write every frame, the score, the tasks) and the nodes of the
/// play screen. The chain code reaches it through `playScene`.
class PlayScene : public engine::Layer {
  public:
    /// At most this many paths per level, one danger mark each.
    static constexpr int kMaxPaths = 4;

    /// A play layer with every field at its initial value and no screen built: the state the
    /// chain code works on. Makes it the `playScene` and takes the `visibleSize`.
    static PlayScene* createWithoutScreen();
    ~PlayScene() override;

    /// The level's score, decoded from `scoreText` (0 when empty or not a number).
    int getScore() const;
    /// Stores `value` as the encoded score text.
    void setScore(int value);
    /// Adds `points` to the score.
    void addScore(int points);

    /// A ball was generated into a chain.
    void addBallNumber();
    /// A ball was eliminated: the progress counter (and bar) moves on.
    void addEliminatedNumber();
    /// A shot's ball took part in an elimination: the shot combo grows, every third one asks
    /// for a power-up, and the cannon's power rises.
    void addComboElimnate();
    /// A closing gap eliminated balls: the roll-back combo grows and the cannon's power rises.
    void addRollbackComboElimnate();

    /// Credits `n` coins to the saved coin total.
    void addGold(int n);
    /// The reward of `n` coins from a power-up hit at `position`: one coin flies to the coin
    /// counter every 0.2 s, and the coins are credited 0.2 s after the last one set off.
    void showAddCoins(int n, engine::Vec2 position);
    /// One coin flying from `position` to the coin counter (the float is not used).
    void fallCoins(float, engine::Vec2 position);

    /// Shows the blinking danger mark at the end of path `pathIndex` (once) and switches to the
    /// danger music with the first mark.
    void addDangerous(int pathIndex);
    /// Takes the danger mark of path `pathIndex` away; the last one going restores the music.
    void removeDangerous(int pathIndex);

    // The play state, in the order the game has always kept it.
    Cannon* cannon = nullptr;                        ///< the shooter
    Ball* flyingBall = nullptr;                      ///< the ball in flight, or null
    engine::RefVector<engine::Sprite> emplacements;  ///< the cannon bases, in file order
    int shotSpeed = 26;                              ///< design units a shot flies per frame
    int generatedBallCount = 0;                      ///< balls generated so far in the level
    int elimAnimCount = 0;                           ///< elimination bursts still playing
    int comboCount = 0;                              ///< consecutive shots that eliminated
    int rollbackComboCount = 0;              ///< gap-closing eliminations since the last shot one
    bool popRequest = false;                 ///< a power-up is to be put on a random ball
    engine::Node* scoreLabel = nullptr;      ///< the score numerals in the top bar
    engine::Node* bombPriceLabel = nullptr;  ///< the bomb price numerals
    int shownScore = 0;                      ///< the score the display has counted up to
    bool lost = false;                       ///< a ball has reached the end of its path
    bool allTasksDone = false;               ///< every task has run; the level is over
    std::string scoreText;                   ///< the score as encoded decimal text
    int progressTotal = 0;    ///< balls to remove: all target numbers plus inserted shots
    bool generating = true;   ///< the chains may generate new balls
    int ballQuota = 0;        ///< target numbers of the tasks started
    int eliminatedCount = 0;  ///< balls eliminated so far in the level
    engine::RefPtr<MyTaskData> currentTask;                ///< the task being played
    engine::RefVector<MyTaskData> tasks;                   ///< tasks not yet started, the next last
    engine::LoadingBar* progressBar = nullptr;             ///< the progress bar in the top bar
    bool bombRequest = false;                              ///< a bought bomb waits to go off
    int bombBasePrice = 10;                                ///< base price of a bomb
    int bombsBought = 0;                                   ///< bombs bought in this level
    std::array<engine::Sprite*, kMaxPaths> dangerMarks{};  ///< blinking marks, by path
    bool dangerMusicOn = false;                            ///< the danger music is playing
    engine::LayerColor* topBar = nullptr;                  ///< the bar across the top
    engine::Sprite* bombPanel = nullptr;                   ///< the bomb panel
    engine::Node* coinCounter = nullptr;                   ///< the coin counter
    int pauseDepth = 0;                        ///< above 0 while a pause or result panel is up
    engine::LayerColor* pauseLayer = nullptr;  ///< the pause panel while it is up
    engine::Sprite* ballLayer = nullptr;       ///< the play field holding every ball
    engine::Vec2 shooterPosition;              ///< the cannon's place in the ball layer

  private:
    /// Becomes the current play layer.
    bool initState();
};

/// The play layer created last.
extern PlayScene* playScene;
/// The visible size in design units, taken when the last play layer was created.
extern engine::Size visibleSize;
