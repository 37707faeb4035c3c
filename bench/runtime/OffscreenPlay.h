#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "AutoPlayer.h"
#include "HeadlessGame.h"

namespace engine {
class OffscreenView;
}  // namespace engine

/// The game as the autoplayer plays it, drawn: the headless game's set-up (generated assets,
/// no sound, the desktop host, a save folder of its own) with an offscreen GL view of
/// 720 x 1280 pixels and the real renderer, so that every frame is stepped, drawn, presented
/// and finished by the GL driver as a window's would be. One at a time per process.
class OffscreenPlay {
  public:
    /// A game on the asset tree at `assetRoot` (the folder holding "res"). Check `isValid()`.
    explicit OffscreenPlay(const std::string& assetRoot);
    ~OffscreenPlay();
    OffscreenPlay(const OffscreenPlay&) = delete;
    OffscreenPlay& operator=(const OffscreenPlay&) = delete;

    /// Whether the offscreen GL context exists.
    bool isValid() const { return _view != nullptr; }
    /// The GL driver's renderer and version strings.
    std::string glDescription() const;

    /// Opens `level` (1 to 70) from fresh progress with lrand48 seeded by `seed`, played by
    /// the strong autoplayer. False when the level has no play screen.
    bool startLevel(int level, long seed);
    /// Wall times of the parts of one frame, in seconds.
    struct FrameTime {
        double logic = 0;   ///< events and the logic step
        double draw = 0;    ///< drawing, presenting and the autorelease drain
        double finish = 0;  ///< waiting for the GL driver to finish the frame
        double cpu = 0;     ///< processor time of every thread of the process in the frame
        double total() const { return logic + draw + finish; }
    };
    /// Lets the player act, then runs one whole frame and times it, the player's thinking
    /// left out (a person's is not the program's).
    FrameTime playFrame();
    /// Whether the level has ended: the result panel is up, or no play screen runs.
    static bool levelOver();
    /// The on-screen area of every visible textured sprite and colour layer of the running
    /// scene, in screens: how many times over the rasteriser fills the frame.
    static double screensFilled();
    /// The decoded size of every texture alive now, 4 bytes a pixel.
    static std::size_t textureBytes();

  private:
    HeadlessGame _game;
    engine::OffscreenView* _view = nullptr;
    std::unique_ptr<AutoPlayer> _player;
};
