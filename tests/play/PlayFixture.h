#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "audio/RecordingAudioBackend.h"
#include "engine/platform/FrameDriver.h"
#include "engine/scene/Scene.h"
#include "play/PlayScene.h"
#include "support/MenuFixture.h"
#include "support/TempFolder.h"

/// The play scene as the game runs it, headless on a 720 x 1280 screen (so ball-layer points
/// are screen points): the generated pictures, level 1 written by the test over a path set
/// of its own, fresh saved progress, a recording host and a recording audio backend, lrand48
/// seeded. Touches and keys go through the frame driver, one fixed frame at a time.
class PlayTest : public ::testing::Test {
  protected:
    /// Two long paths across the top half, far from danger; bases at kBase and kSecondBase.
    static constexpr int kSnakeSet = 90;
    /// One path of 681 points: a head is always near its end and soon past it.
    static constexpr int kShortSet = 91;
    /// Three long paths; one base at kBase.
    static constexpr int kThreeSet = 92;
    static constexpr engine::Vec2 kBase{360, 270};
    static constexpr engine::Vec2 kSecondBase{180, 330};

    PlayTest();
    ~PlayTest() override;

    /// Sets the game up as the constructor does; after `GameGlobals::resetAll`, a new game.
    void setUpGame();

    /// A task as the level file holds it.
    static std::string task(int target, int velocity, int activePaths, int colours = 3,
                            const std::string& props = "[4]");
    /// Writes level 1 on path set `pathSet` with `tasks` (see `task`).
    void writeLevel(int pathSet, const std::vector<std::string>& tasks) const;
    /// Writes `text` encoded as the asset `name`.
    void writeEncoded(const std::string& name, const std::string& text) const;

    /// Builds the play scene of level 1, runs it and steps its first frame.
    PlayScene* play();
    /// Runs `frames` frames.
    void step(int frames = 1);
    /// Steps until `done` holds, at most `limit` frames; returns the frames taken, or -1.
    int stepUntil(const std::function<bool()>& done, int limit);
    /// Frames since the play scene was built (its first frame is 1).
    int framesPlayed() const { return frames; }

    /// The running scene.
    static engine::Scene* running();
    /// The first child of `scene` of type `Layer`, or null.
    template <class Layer>
    static Layer* layerOf(const engine::Scene* scene) {
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* layer = dynamic_cast<Layer*>(child)) return layer;
        return nullptr;
    }
    /// `node`'s anchor point on the screen.
    static engine::Vec2 screenPoint(const engine::Node* node);
    /// The number a numeral of `series` shows, read from its digit pictures; -1 when a digit
    /// is not one of the series' pictures.
    static int readNumeral(const engine::Node* numeral, const char* series);

    /// The music track that plays now ("" when none plays).
    std::string playingTrack() const;
    /// How often the effect `file` has been started.
    int effectCount(const std::string& file) const;

    TempFolder folder;
    engine::FrameDriver driver;
    RecordingAudioBackend* audio = nullptr;
    RecordingHost* host = nullptr;
    PlayScene* scene = nullptr;

  private:
    void writePathSet(int set, const std::vector<std::string>& paths,
                      const std::string& bases) const;

    int frames = 0;
};
