// The game played through from the title, level after level, drawn offscreen. Built with
// the sanitizers, any memory fault or undefined behaviour stops the program and any leak
// fails it at exit. TAVO_SOAK_LEVELS chooses the levels ("1-70", "1,35,70", ...); three
// levels spread over the game are played when it is unset.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "LevelList.h"
#include "SoakFixture.h"
#include "play/PlayScene.h"

namespace {

constexpr const char* kDefaultLevels = "1,35,70";
// What the heap may gain on the map from one visit to a later one: the saved results and
// the allocator's own rounding, far less than a level's scene left behind.
constexpr std::size_t kHeapSlack = 2 << 20;

// Goes on by the result panel's next button every other time the list goes on to the
// following level, so that both ways into a level are taken; the map is shown otherwise.
bool byNextButton(const std::vector<int>& levels, std::size_t i, const LevelResult& result) {
    return result.won && i + 1 < levels.size() && levels[i + 1] == levels[i] + 1 && i % 2 == 0;
}

void report(const LevelResult& r, double seconds) {
    std::printf("soak: level %d %s, %d stars, score %d, %d frames, %.1f s\n", r.level,
                r.won ? "won" : "lost", r.stars, r.score, r.frames, seconds);
    std::fflush(stdout);
}

using SoakTest = SoakFixture;

TEST_F(SoakTest, TheListedLevelsPlayThroughTheScreensAndNothingPilesUp) {
    ASSERT_TRUE(drawing()) << "no offscreen GL context";
    std::string error;
    const auto levels = LevelList::fromEnvironment(kDefaultLevels, error);
    ASSERT_TRUE(levels) << "TAVO_SOAK_LEVELS: " << error;

    everyLevelOpen(levels->front());
    launch(kScreenFrames);
    start();
    EXPECT_EQ(takeErrors(), "") << "on the way to the level map";
    bool onMap = true;
    // The map as the first level left it; every later visit must find it the same.
    std::optional<MapCensus> settled;
    for (std::size_t i = 0; i < levels->size(); ++i) {
        const int level = (*levels)[i];
        const auto begun = std::chrono::steady_clock::now();
        if (onMap) choose(level);
        ASSERT_FALSE(HasFatalFailure());
        const LevelResult r = playLevel(level);
        ASSERT_TRUE(r.finished);
        onMap = !byNextButton(*levels, i, r);
        if (onMap)
            leaveForMap();
        else
            leaveForNext();
        ASSERT_FALSE(HasFatalFailure());
        report(r, std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count());
        EXPECT_EQ(takeErrors(), "") << "level " << level;
        // Leaving the panel saved the level's result.
        EXPECT_GE(files.score(level - 1), r.score) << "level " << level;
        if (!onMap) continue;
        const MapCensus now = census();
        std::printf(
            "soak: map after level %d: %zu nodes, %zu actions, %zu + %zu pictures, %.1f MB\n",
            level, now.nodes, now.actions, now.textures, now.pictures,
            static_cast<double>(now.heapBytes) / (1 << 20));
        EXPECT_EQ(playScene, nullptr)
            << "the play scene's global outlived it, after level " << level;
        if (!settled) {
            settled = now;
            continue;
        }
        EXPECT_EQ(now.nodes, settled->nodes) << "after level " << level;
        EXPECT_EQ(now.actions, settled->actions) << "after level " << level;
        EXPECT_EQ(now.textures, settled->textures) << "after level " << level;
        EXPECT_EQ(now.spriteFrames, settled->spriteFrames) << "after level " << level;
        EXPECT_LE(now.heapBytes, settled->heapBytes + kHeapSlack) << "after level " << level;
    }
}

}  // namespace
