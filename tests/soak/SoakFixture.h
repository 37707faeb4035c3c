#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "support/EndToEndFixture.h"
#include "support/LogCapture.h"

namespace engine {
class OffscreenView;
}

/// What the level map holds when it shows: the same after every level played, or something
/// piles up from one level to the next. The asset tree's pictures stay cached once shown
/// (later levels show more of them), so they are counted apart.
struct MapCensus {
    /// Nodes in the running scene, the coin counter's digits left out (they follow the
    /// balance).
    std::size_t nodes = 0;
    /// Running actions on those nodes.
    std::size_t actions = 0;
    /// Cached textures that are not the asset tree's pictures, and sprite frames.
    std::size_t textures = 0;
    std::size_t spriteFrames = 0;
    /// Heap bytes in use, less a copy of each cached asset picture's pixels (GL keeps one).
    std::size_t heapBytes = 0;
    /// The asset tree's pictures cached.
    std::size_t pictures = 0;
};

/// The whole game as a player meets it, drawn offscreen with the real renderer: launched
/// through the application, its title, level map and result panel worked by touches on
/// their buttons, its levels played out by the strong autoplayer, its progress saved in the
/// fixture's folder. Every line the game logs at error level is kept for the test to read.
class SoakFixture : public EndToEndFixture {
  protected:
    /// The drawing surface, in pixels (half the design size: a quarter of the fill work).
    static constexpr int kPixelsWide = 360;
    static constexpr int kPixelsHigh = 640;
    /// Frames a screen change, the loading screen or the result panel's slide may take.
    static constexpr int kScreenFrames = 240;

    SoakFixture();
    ~SoakFixture() override;

    /// Whether the offscreen GL context is there.
    bool drawing() const;
    /// Saves progress with every level open and `level` (from 1) as the current one, as a
    /// player who has been everywhere would have it.
    void everyLevelOpen(int level);
    /// The title's start button, then waits for the level map.
    void start();
    /// On the level map: drags the map until the icon of `level` (from 1) is well inside the
    /// screen, taps it and waits for its play scene.
    void choose(int level);
    /// Plays the running level to its result panel, the autoplayer's aim seeded by `level`;
    /// then waits for the panel to settle.
    LevelResult playLevel(int level);
    /// The panel's level-map button, then waits for the map.
    void leaveForMap();
    /// The panel's next-level button, then waits for the next level's play scene.
    void leaveForNext();
    /// The level map's census now.
    MapCensus census() const;
    /// The error lines logged since the last call, one a line; empty when there were none.
    std::string takeErrors();

  private:
    /// Steps until `Layer` shows, failing the test after `limit` frames.
    template <class Layer>
    void await(const char* what, int limit);

    std::vector<std::string> _pictures;
    LogCapture _log;
    bool _drawing = false;
};
