#pragma once

#include <memory>

#include "LevelRun.h"
#include "Skill.h"
#include "engine/platform/Director.h"
#include "support/MenuFixture.h"
#include "support/SavedFiles.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

class AppDelegate;
class GameOver;

/// The game headless from the screens' fixture (generated assets, an empty save folder, a
/// recording host, silent sound), with what a whole game needs: levels opened as the level
/// map opens them, played to their result panel by the autoplayer, the panel's buttons, and
/// the save files read back.
class EndToEndFixture : public MenuFixture {
  protected:
    /// Frames any level here is given: ten minutes of play.
    static constexpr int kFrameLimit = 60 * 60 * 10;

    /// The host's loading time, and the frames the loading screen and the title's fade may take.
    static constexpr int kLoadingMs = 300;
    static constexpr int kScreenFrames = 120;

    EndToEndFixture();
    ~EndToEndFixture() override;

    /// Starts the game as the phone does, on the fixture's view, and waits at most
    /// `screenFrames` for its title.
    void launch(int screenFrames = kScreenFrames);

    /// Forgets the progress in memory and on disk, and every scene: a first start.
    void freshStart();
    /// Reads the progress and opens `level` (from 1) as the level map does.
    void open(int level);
    /// Plays the running level to its result panel with `skill`, or with nobody at the
    /// cannon when `skill` is null.
    LevelResult playOut(const Skill* skill);
    /// The button at `x` on the result panel's row of buttons, or null.
    engine::Button* panelButton(float x) const;
    /// A finger down and up on `node`'s position.
    void tap(const engine::Node* node);
    /// Whether the running scene is a settled screen of type `Layer` (no transition).
    template <class Layer>
    bool showing() const;

    SavedFiles files;
    /// The application the last launch started.
    std::unique_ptr<AppDelegate> app;
};

template <class Layer>
bool EndToEndFixture::showing() const {
    return runningLayer<Layer>() && !engine::Director::getInstance()->isInTransition();
}
