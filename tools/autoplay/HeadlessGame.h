#pragma once

#include <string>
#include <vector>

#include "LevelRun.h"
#include "Skill.h"
#include "engine/platform/FrameDriver.h"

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
    /// The save folder.
    const std::string& saveFolder() const { return _saves; }
    /// The frame driver the game is stepped and touched through.
    engine::FrameDriver& driver() { return _driver; }
    /// Forgets all progress, on disk and in memory, as a new player's first start.
    void freshProgress();

  private:
    /// Sets up what the game runs on: the assets, the save folder, a silent mixer, the
    /// desktop host and the log that shows warnings.
    void install();

    std::string _assetRoot;
    std::string _firstFolder;
    std::string _saves;
    engine::FrameDriver _driver;
};
