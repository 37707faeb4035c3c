#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>

#include "chain/ChainHost.h"
#include "data/MyTaskData.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/input/EventKeyboard.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Layer.h"
#include "play/HintGuide.h"
#include "play/KeptClick.h"

namespace engine {
class Button;
class Event;
class LayerColor;
class LoadingBar;
class Node;
class Scene;
class Sprite;
class StaticLayers;
class StaticTopLayer;
class Touch;
}  // namespace engine

class Ball;
class Cannon;
class MyCoins;

/// The play layer: the state of the level being played (the ball in flight, the counters and
/// flags the chains read and write every frame, the score, the tasks) and the nodes of the
/// play screen. The chains reach it as their host (`ChainHost`, which holds the part of the
/// play state they share), the rest of the game through `playScene`.
///
/// The layer's operations are spread over several sources: building and the task loop
/// (PlayScene.cpp), touches (PlayTouch.cpp), the desktop's pointer, keys and controllers
/// (PlayControls.cpp), score, coins and bombs (PlayScore.cpp), pause, danger and the end of the
/// level (PlayPause.cpp), and the rest of what the chains ask of their host (PlayHost.cpp).
class PlayScene : public engine::Layer, public ChainHost {
  public:
    /// At most this many paths per level, one danger mark each.
    static constexpr int kMaxPaths = 4;
    /// The tag of the play scene and of its play layer.
    static constexpr int kSceneTag = 34;

    /// A scene holding a new play layer for the current level. When the level cannot be
    /// played the reason is logged and the level map comes instead (the title screen when
    /// the map cannot be built either); null only when nothing can be built.
    static engine::Scene* createScene();
    /// A new play layer with its screen built and the first task running; null when the
    /// layer cannot be built or the level cannot be played.
    static PlayScene* create();
    /// A play layer with every field at its initial value and no screen built: the state the
    /// chain code works on. Makes it the `playScene` and takes the `visibleSize`.
    static PlayScene* createWithoutScreen();
    /// Stops the layer's actions and lets go of the tasks.
    ~PlayScene() override;
    /// Saves the progress as the play screen is left.
    void onExit() override;
    /// Builds the screen, loads the level and starts its first task.
    bool init() override;

    // --- Task loop ---
    /// Starts the next task of the level, or ends the level when none is left.
    void runNextTask();
    /// One frame of play: the chains, then the ball in flight, then the end of the task.
    void myUpdate(float dt);

    // --- Touches ---
    /// Takes the first finger down; others that land while it is held are not taken.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    /// Turns the barrel towards the finger.
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    /// Swaps the cannon's balls, moves the cannon to an emplacement or fires.
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    /// A lost finger frees the aim for the next one.
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    /// Fires the cannon's ready ball towards the touch point.
    void shootReadyBall(engine::Touch* touch);

    // --- Desktop controls ---
    /// The desktop pointer moved over the window with no button held: the barrel turns to it,
    /// as to a moving finger.
    void onPointerMoved(const engine::Vec2& location);
    /// A controller's left stick moved: while it is out of its rest, each step points the
    /// barrel its way.
    void onLeftStick(const engine::Vec2& stick);
    /// A key or button of the desktop table went down: fire, swap, another base, a bomb.
    void onKeyPressed(engine::EventKeyboard::KeyCode code, engine::Event* event);

    // --- Score ---
    /// The level's score, decoded from `scoreText` (0 when empty or not a number).
    int getScore() const;
    /// Stores `value` as the encoded score text.
    void setScore(int value);
    /// Adds `points` to the score.
    void addScore(int points);
    /// One frame of the score display counting up towards the score.
    void increamentScore(float dt);
    /// Rebuilds the score display from `shownScore`.
    void updateMyScore();

    // --- Counters ---
    /// A ball was generated into a chain.
    void addBallNumber() override;
    /// A ball was eliminated: the progress counter (and bar) moves on.
    void addEliminatedNumber() override;
    /// A shot's ball took part in an elimination: the shot combo grows, every third one asks
    /// for a power-up, and the cannon's power rises.
    void addComboElimnate() override;
    /// A closing gap eliminated balls: the roll-back combo grows and the cannon's power rises.
    void addRollbackComboElimnate() override;

    // --- Coins and bombs ---
    /// Credits `n` coins through the coin counter (straight to the saved total without one).
    void addGold(int n);
    /// The reward of `n` coins from a power-up hit at `position`: one coin flies to the coin
    /// counter every 0.2 s, and the coins are credited 0.2 s after the last one set off.
    void showAddCoins(int n, engine::Vec2 position) override;
    /// One coin flying from `position` to the coin counter (the float is not used).
    void fallCoins(float, engine::Vec2 position);
    /// Refreshes the coin counter and the bomb price label.
    void updateBombPrice();
    /// What the next bomb costs in the current task.
    int getBombPrice() const;

    // --- Pause, danger, end ---
    /// Opens the pause panel, unless a pause or result panel is up.
    void doPauseGame();
    /// Closes the pause panel and lets play go on.
    void doResumeGame();
    /// The back key: to the level map once the level is over, else closes or opens the
    /// pause panel; the desktop's pause keys open or close the panel while the level runs.
    /// Other keys do nothing on release.
    void onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event* event);
    /// Shows the blinking danger mark at the end of path `pathIndex` (once) and switches to the
    /// danger music with the first mark.
    void addDangerous(int pathIndex) override;
    /// Takes the danger mark of path `pathIndex` away; the last one going restores the music.
    void removeDangerous(int pathIndex) override;
    /// Whether path `pathIndex` shows its danger mark.
    bool isDangerMarked(int pathIndex) const override;
    /// Ends the level: play stops and the result panel comes 1.5 s later.
    void showGameOver();

    // --- What else the chains ask of the play layer ---
    /// The score pop-up (which adds the points to the score).
    void showScoreEffect(engine::Vec2 position, int points) override;
    /// The roll-back combo banner at the middle of the field.
    void showComboEffect() override;
    /// The freeze flash.
    void showFreezeFlash() override;
    /// Runs `then` on the play layer after `seconds`.
    void runAfter(float seconds, std::function<void()> then) override;
    /// The cannon keeps only colours still on the board.
    void askCannonForAvailableColours() override;
    /// The cannon's power bar empties.
    void resetCannonPower() override;
    /// The cannon binds its balls and the flying ball again.
    void updateCannonGlProgramState() override;
    /// The visible size.
    engine::Size getFieldSize() const override;

    // The play state beside what the chains share (`ChainHost`).
    Cannon* cannon = nullptr;                        ///< the shooter
    engine::RefVector<engine::Sprite> emplacements;  ///< the cannon bases, in file order
    engine::Node* scoreLabel = nullptr;              ///< the score numerals in the top bar
    engine::Node* bombPriceLabel = nullptr;          ///< the bomb price numerals
    int shownScore = 0;                              ///< the score the display has counted up to
    bool allTasksDone = false;                       ///< every task has run; the level is over
    std::string scoreText;                           ///< the score as encoded decimal text
    int eliminatedCount = 0;                         ///< balls eliminated so far in the level
    engine::RefVector<MyTaskData> tasks;             ///< tasks not yet started, the next last
    engine::LoadingBar* progressBar = nullptr;       ///< the progress bar in the top bar
    int bombBasePrice = 10;                          ///< base price of a bomb
    int bombsBought = 0;                             ///< bombs bought in this level
    std::array<engine::Sprite*, kMaxPaths> dangerMarks{};  ///< blinking marks, by path
    bool dangerMusicOn = false;                            ///< the danger music is playing
    engine::LayerColor* topBar = nullptr;                  ///< the bar across the top
    engine::Sprite* bombPanel = nullptr;                   ///< the bomb panel
    MyCoins* coinCounter = nullptr;                        ///< the coin counter
    int pauseDepth = 0;                        ///< above 0 while a pause or result panel is up
    engine::LayerColor* pauseLayer = nullptr;  ///< the pause panel while it is up
    engine::Vec2 shooterPosition;              ///< the cannon's place in the ball layer
    engine::RefPtr<HintGuide> hints;           ///< the first-play hints of this level

  private:
    /// The key of the per-frame update.
    static constexpr const char* kUpdateKey = "myUpdate";

    /// Becomes the current play layer.
    bool initState();
    /// The top bar with the level number, the progress bar and the score.
    void buildTopBar();
    /// The coin counter and the bomb panel with its button.
    void buildBottomBar();
    /// The emplacements, the cannon on the first one and the path picture.
    void buildField();
    /// Listeners for the keys, the touches (after the entrance) and a new drawing context.
    void listen();
    /// Schedules "myUpdate".
    void scheduleUpdate();
    /// `point` (world) in the ball layer's space.
    engine::Vec2 toBallLayer(const engine::Vec2& point) const;
    /// Turns the barrel from `shooterPosition` towards `target` (ball-layer space).
    void aimAt(engine::Vec2 target);
    /// The bomb button: buys a bomb when the coins are there.
    void buyBomb();
    /// The pause panel keeps touches from the field; a long press on it shows the hints again.
    void listenForLongPress();
    /// The line on the pause panel that tells how to see the hints again.
    void addReviewLine();
    /// Adds the five buttons of the pause panel.
    void addPauseButtons();
    /// Whether a release on the field would fire now.
    bool canFire() const;
    /// Fires the ready ball from the muzzle towards `target` (ball-layer space).
    void shootTowards(const engine::Vec2& target);
    /// Moves the cannon `step` bases along the list of bases (round at the ends).
    void moveAlongEmplacements(int step);
    /// One step of the held turn keys, then the kept click fires, ages or is dropped.
    void stepDesktopControls();
    /// What the field shows the hints this frame.
    HintGuide::Field hintField() const;
    /// Tells the hints the player did what `id` teaches.
    void tellHints(HintId id);

    // The background and the path picture, drawn as one while nothing comes between them.
    engine::StaticLayers* backdrop = nullptr;
    engine::StaticTopLayer* pathPicture = nullptr;
    // The desktop's keys held down, the left stick, and a click waiting for the cannon.
    std::set<engine::EventKeyboard::KeyCode> heldKeys;
    engine::Vec2 leftStick;
    KeptClick keptClick;
    // Where the pause panel's buttons end at the bottom once they have dropped.
    float lowestPauseButtonBottom = 0;
    // The finger that aims and fires, while it is down.
    std::optional<int> aimingTouch;
};

/// The play layer created last.
extern PlayScene* playScene;
/// The visible size in design units, taken when the last play layer was created.
extern engine::Size visibleSize;
