// Play-scene figures on the busy level of our own (HeavyLevel: four full paths, heavier than any
// shipped level), headless: one frame of "myUpdate", one whole frame (scheduler, actions,
// update, the scene walk the renderer would draw from), and the loading of every shipped
// level's data.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "HeavyLevel.h"
#include "HeavyPlay.h"
#include "data/DataManager.h"
#include "engine/base/FileUtils.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneWalk.h"
#include "play/PlayScene.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr long kSeed = 20261223;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// Per-frame figures beside the mean the library reports.
struct FrameStats {
    std::vector<double> times;
    long balls = 0;
    long idle = 0;  // frames in which the timed work did not run
    int restartsBefore = 0;

    FrameStats(const benchmark::State& state, const HeavyPlay& game)
        : restartsBefore(game.restarts()) {
        times.reserve(static_cast<std::size_t>(state.max_iterations));
    }
    void add(double seconds, int ballsNow) {
        times.push_back(seconds);
        balls += ballsNow;
    }
    void report(benchmark::State& state, const HeavyPlay& game, int level) {
        if (times.empty()) return;
        std::sort(times.begin(), times.end());
        state.counters["p99Ms"] = times[times.size() * 99 / 100] * 1e3;
        state.counters["worstMs"] = times.back() * 1e3;
        state.counters["balls"] = static_cast<double>(balls) / static_cast<double>(times.size());
        state.counters["idleFrames"] = static_cast<double>(idle);
        state.counters["restarts"] = game.restarts() - restartsBefore;
        state.counters["level"] = level;
    }
};

/// Starts the heaviest level in a busy state; with `warm`, after playing the frames about to
/// be timed once off the clock, so that every picture and effect they use was loaded before.
/// The level number, or 0 with the benchmark skipped.
int startBusy(benchmark::State& state, HeavyPlay& game, bool warm) {
    const int level = game.heaviestLevel();
    bool started = level && game.start(level, kSeed);
    for (benchmark::IterationCount i = 0; started && warm && i < state.max_iterations; ++i)
        game.playFrame();
    if (started && warm) started = game.start(level, kSeed);
    if (!started) state.SkipWithError("the heaviest level does not reach a busy state");
    return started ? level : 0;
}

void myUpdateFrame(benchmark::State& state, bool warm) {
    const HeavyLevel heavy;
    HeavyPlay game(TAVO_ASSET_ROOT, heavy.folder());
    const int level = startBusy(state, game, warm);
    if (!level) return;
    FrameStats stats(state, game);
    double spent = 0;
    bool ran = false;
    for (auto _ : state) {
        game.prepareFrame();
        // The frame's own "myUpdate", timed where the scheduler calls it.
        if (PlayScene* play = game.scene(); play && play->isScheduled("myUpdate")) {
            play->schedule(
                [play, &spent, &ran](float dt) {
                    const Clock::time_point start = Clock::now();
                    play->myUpdate(dt);
                    spent += secondsSince(start);
                    ran = true;
                },
                0, "myUpdate");
        }
        spent = 0;
        ran = false;
        game.step();
        state.SetIterationTime(spent);
        if (!ran) ++stats.idle;
        stats.add(spent, HeavyPlay::ballsOnBoard());
    }
    stats.report(state, game, level);
}

void headlessFrame(benchmark::State& state, bool warm) {
    const HeavyLevel heavy;
    HeavyPlay game(TAVO_ASSET_ROOT, heavy.folder());
    const int level = startBusy(state, game, warm);
    if (!level) return;
    FrameStats stats(state, game);
    std::vector<engine::WalkEntry> entries;
    long walked = 0;
    for (auto _ : state) {
        game.prepareFrame();
        const Clock::time_point start = Clock::now();
        game.step();
        if (engine::Scene* running = engine::Director::getInstance()->getRunningScene())
            engine::walkScene(*running, true, entries);
        const double spent = secondsSince(start);
        state.SetIterationTime(spent);
        walked += static_cast<long>(entries.size());
        stats.add(spent, HeavyPlay::ballsOnBoard());
    }
    stats.report(state, game, level);
    state.counters["nodesDrawn"] =
        static_cast<double>(walked) / static_cast<double>(state.iterations());
}

void loadLevel(benchmark::State& state) {
    HeavyPlay game(TAVO_ASSET_ROOT);
    game.freshProgress();
    const auto level = static_cast<int>(state.range(0));
    DataManager::setCurrentLevel(level - 1);
    std::size_t points = 0;
    for (auto _ : state) {
        // As on a change of level: nothing loaded, no file look-up remembered.
        DataManager::hasLoadedLevelData = -1;
        engine::FileUtils::getInstance().purgeCachedEntries();
        if (!DataManager::loadCurrentLevelData()) {
            state.SkipWithError("the level does not load");
            return;
        }
        points = 0;
        for (int i = 0; i < DataManager::getCurrentPathNum(); ++i)
            points += DataManager::getCurrentPathByIndex(i).size();
        benchmark::DoNotOptimize(points);
    }
    state.counters["points"] = static_cast<double>(points);
}

}  // namespace

// "cold" is the first play of the process, loading pictures on first use as a fresh launch
// does; it means that only when it is the process's first benchmark (scripts/bench runs it so).
constexpr benchmark::IterationCount kFrames = 20000;
BENCHMARK_CAPTURE(myUpdateFrame, warm, true)
    ->UseManualTime()
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(headlessFrame, warm, true)
    ->UseManualTime()
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(myUpdateFrame, cold, false)
    ->UseManualTime()
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(headlessFrame, cold, false)
    ->UseManualTime()
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(loadLevel)->DenseRange(1, 70)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
