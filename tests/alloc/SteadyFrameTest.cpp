#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "HeavyLevel.h"
#include "HeavyPlay.h"
#include "chain/BallSeq.h"
#include "chain/BallSeqControl.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneWalk.h"
#include "play/PlayScene.h"
#include "shooter/Cannon.h"

namespace {

// Where the counter test leaves what it made, so that no allocation is optimised away.
void* volatile sink = nullptr;

// The counter must see what the game's code allocates, through every form of `new`.
TEST(AllocationCounterTest, CountsEveryFormOfNewOnlyBetweenItsMarks) {
    struct alignas(64) Wide {
        char bytes[64];
    };
    struct Case {
        const char* what;
        void (*run)();
    };
    const Case cases[] = {
        {"new",
         [] {
             sink = new int(1);
             delete static_cast<int*>(sink);
         }},
        {"new[]",
         [] {
             sink = new int[8];
             delete[] static_cast<int*>(sink);
         }},
        {"aligned new",
         [] {
             sink = new Wide();
             delete static_cast<Wide*>(sink);
         }},
        {"nothrow new",
         [] {
             sink = new (std::nothrow) int(2);
             delete static_cast<int*>(sink);
         }},
        {"a long string",
         [] {
             std::string text(100, 'x');
             sink = text.data();
         }},
        {"a shared object",
         [] {
             auto shared = std::make_shared<int>(3);
             sink = shared.get();
         }},
    };
    for (const Case& c : cases) {
        c.run();  // outside the marks: not counted
        AllocationScope scope;
        c.run();
        EXPECT_EQ(scope.count(), 1u) << c.what;
    }
    AllocationScope none;
    std::string shortText = "myUpdate";  // held in the string itself
    sink = shortText.data();
    EXPECT_EQ(none.count(), 0u);
}

/// What a player could see change in one frame (the nodes on the screen, each chain's balls,
/// state and gaps, the shot, the counters, the cannon's balls) and whether balls still come.
struct Look {
    std::size_t nodes = 0;
    std::uintptr_t nodeSum = 0;  // a node added and another removed in one frame change it
    std::array<std::size_t, PlayScene::kMaxPaths> balls{};
    std::array<int, PlayScene::kMaxPaths> states{};
    std::array<std::size_t, PlayScene::kMaxPaths> gaps{};
    const void* flying = nullptr;
    int generated = 0;
    int eliminated = 0;
    int shownScore = 0;
    int bursts = 0;
    const void* ready = nullptr;
    const void* waiting = nullptr;
    bool generating = false;
    bool operator==(const Look&) const = default;
};

/// The heaviest level under way (the benchmarks' busy level, heavier than any shipped one),
/// stepped one frame at a time with the allocations of each frame counted.
class SteadyFrameTest : public ::testing::TestWithParam<bool> {
  protected:
    Look look() {
        Look seen;
        if (engine::Scene* running = engine::Director::getInstance()->getRunningScene()) {
            engine::walkScene(*running, false, walk);
            seen.nodes = walk.size();
            for (const engine::WalkEntry& entry : walk)
                seen.nodeSum += reinterpret_cast<std::uintptr_t>(entry.node);
        }
        std::size_t i = 0;
        for (const BallSeq* seq : BallSeqControl::ballSeqs) {
            if (i == seen.balls.size()) break;
            seen.balls[i] = seq->getBalls().size();
            seen.states[i] = seq->getSeqState();
            seen.gaps[i] = seq->getGaps().size();
            ++i;
        }
        if (const PlayScene* play = game.scene()) {
            seen.flying = play->flyingBall;
            seen.generated = play->generatedBallCount;
            seen.eliminated = play->eliminatedCount;
            seen.shownScore = play->shownScore;
            seen.bursts = play->elimAnimCount;
            seen.generating = play->generating;
            if (play->cannon) {
                seen.ready = play->cannon->getReadyBall();
                seen.waiting = play->cannon->getWaitBall();
            }
        }
        return seen;
    }

    HeavyLevel heavy;
    HeavyPlay game{TAVO_BINARY_DIR "/assets", heavy.folder()};
    std::vector<engine::WalkEntry> walk;
};

// A frame in which nothing comes, goes or changes state (the chains roll on, a shot flies,
// a gap closes) allocates nothing; frames with events (a ball enters, a shot lands, a run
// goes, the score counts up) are left out.
TEST_P(SteadyFrameTest, FramesInWhichNothingComesOrGoesAllocateNothing) {
    const bool shooting = GetParam();
    constexpr int kFrames = 3000;
    ASSERT_FALSE(heavy.folder().empty()) << "the busy level was not written";
    const int level = game.heaviestLevel();
    ASSERT_EQ(level, HeavyLevel::kLevel) << "a shipped level is heavier than the tests' own";
    ASSERT_TRUE(game.start(level, shooting ? 11 : 12));
    walk.reserve(4096);

    int steady = 0;
    int steadyInFlight = 0;
    std::size_t allocated = 0;
    std::ostringstream offenders;
    for (int frame = 0; frame < kFrames; ++frame) {
        if (shooting) {
            game.prepareFrame();
        } else {
            game.restartIfOver();
        }
        const Look before = look();
        AllocationCounter::start();
        game.step();
        const std::size_t count = AllocationCounter::stop();
        if (look() != before) continue;
        ++steady;
        steadyInFlight += before.flying != nullptr;
        if (count && allocated < 50) offenders << " frame " << frame << ": " << count << ";";
        allocated += count;
    }
    EXPECT_EQ(allocated, 0u) << "allocations in steady frames:" << offenders.str();
    // Enough frames of each kind to mean something.
    EXPECT_GE(steady, kFrames / 4);
    if (shooting) {
        EXPECT_GE(steadyInFlight, kFrames / 10);
    }
}

INSTANTIATE_TEST_SUITE_P(HeaviestLevel, SteadyFrameTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Shooting" : "RollingOn"; });

}  // namespace
