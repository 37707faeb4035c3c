#pragma once

#include <memory>
#include <string>
#include <vector>

#include "LevelRun.h"
#include "Skill.h"
#include "data/LevelPack.h"
#include "engine/platform/FrameDriver.h"
#include "replay/ReplayRecorder.h"

/// The game set up to be played by the autoplayer and nobody else: headless on a 720 x 1280
/// screen, no sound, the desktop host, the assets under a given root, and a save folder of
/// its own that starts empty for every level played (each run is a first visit). Only
/// warnings and errors of the game's log are shown. One at a time per process.
class HeadlessGame {
  public:
    /// A game on the asset tree at `assetRoot` (the folder holding "res"). Files under
    /// `firstFolder`, when given, are found before the assets' own (a test's level files).
    explicit HeadlessGame(const std::string& assetRoot, const std::string& firstFolder = {});
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    /// Plays `level` (1 to 70) from fresh progress with lrand48 seeded by `seed`, until the
    /// result panel shows or `frameLimit` frames have gone.
    LevelResult play(int level, const Skill& skill, long seed, int frameLimit);
    /// Writes every game played from now on as a replay into `folder` (empty: none), named
    /// after its level, skill and seed.
    void recordInto(std::string folder) { _recordFolder = std::move(folder); }
    /// The save folder.
    const std::string& saveFolder() const { return _saves; }
    /// The frame driver the game is stepped and touched through.
    engine::FrameDriver& driver() { return _driver; }
    /// Forgets all progress, on disk and in memory, as a new player's first start.
    void freshProgress();
    /// Every game of this process from now on plays the built level pack in `folder` (an
    /// absolute path) in place of the seventy levels; "" for the game's own. Returns "" or
    /// why the pack cannot be played up to `lastLevel` (from 1).
    static std::string usePack(const std::string& folder, int lastLevel);

  private:
    /// Sets up what the game runs on: the assets, the save folder, a silent mixer, the
    /// desktop host and the log that shows warnings.
    void install();
    /// The recorder of the game about to be played, or null when none is recorded.
    std::unique_ptr<ReplayRecorder> recorder(int level, const Skill& skill, long seed) const;

    /// See `usePack`.
    static std::string _packFolder;
    static LevelPack::Description _pack;

    std::string _assetRoot;
    std::string _firstFolder;
    std::string _saves;
    std::string _recordFolder;
    engine::FrameDriver _driver;
};
