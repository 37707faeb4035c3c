// Drawing a busy frame of our own busy level (HeavyLevel: four full paths, heavier than any
// shipped level) offscreen at 720 x 1280, against a minimal GL replay of the very same frame, and
// the draw calls of the play scene, the title screen and the level map. Writes its figures as JSON
// (--out FILE).
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FrameReplay.h"
#include "HeavyLevel.h"
#include "HeavyPlay.h"
#include "chain/BallShading.h"
#include "engine/platform/Director.h"
#include "engine/platform/OffscreenView.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "menus/LevelSelectScene.h"
#include "menus/StartScene.h"
#include "play/PlayScene.h"

namespace {

using Clock = std::chrono::steady_clock;

// The view, its design resolution and the replay's viewport all take this size, so the two
// pictures can be compared pixel by pixel.
constexpr int kWidth = 720;
constexpr int kHeight = 1280;
constexpr long kSeed = 20261223;
// Our frame may take this many times the replay's: a replay of 2 ms gives a limit of 2.5 ms.
// Limits are reported beside the figures and do not affect the exit code.
constexpr double kBudget = 1.25;

struct Options {
    std::string out;
    int playFrames = 600;      // played before the frame is captured
    int timedFrames = 200;     // drawn by each side
    int sampledFrames = 4000;  // played further, every 25th drawn and counted
};

// Every option needs a value, so an unknown word, or an option standing last without one, prints
// the usage and gives false. When an option is repeated, the later value wins.
bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--out" && hasValue) {
            options.out = argv[++i];
        } else if (arg == "--play-frames" && hasValue) {
            options.playFrames = std::atoi(argv[++i]);
        } else if (arg == "--frames" && hasValue) {
            // At least one frame, as there must be something to time. Text that is no number reads
            // as 0 and so becomes 1.
            options.timedFrames = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--sampled-frames" && hasValue) {
            options.sampledFrames = std::max(0, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr,
                         "usage: replay_bench [--out FILE] [--play-frames N] [--frames N] "
                         "[--sampled-frames N]\n");
            return false;
        }
    }
    return true;
}

// Milliseconds per frame of each of two ways to draw, timed in alternating rounds so that a
// busy machine slows both alike: the median round of each. Every frame is finished on the
// GPU before the next starts.
std::pair<double, double> medianMs(int frames, const std::function<void()>& first,
                                   const std::function<void()>& second) {
    constexpr int kRounds = 20;
    // 200 frames make 20 rounds of 10. Fewer than 20 still give one frame a round, so 20 are timed
    // on each side.
    const int perRound = std::max(1, frames / kRounds);
    auto round = [perRound](const std::function<void()>& drawFrame) {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < perRound; ++i) {
            drawFrame();
            engine::gl::Finish();
        }
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / perRound;
    };
    // One round of each goes untimed, so that work done only on first use stays out of the
    // figures.
    round(first);
    round(second);
    std::vector<double> a, b;
    for (int r = 0; r < kRounds; ++r) {
        a.push_back(round(first));
        b.push_back(round(second));
    }
    auto median = [](std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        // The mean of the two middle values, here the 10th and 11th of 20, which is the median
        // only for an even count of rounds.
        return (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    };
    return {median(a), median(b)};
}

// Largest difference of any channel between two frames read back.
int largestDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    // Frames of different size count as differing by the most a channel can.
    if (a.size() != b.size()) return 255;
    int largest = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        largest = std::max(largest, std::abs(int(a[i]) - int(b[i])));
    return largest;
}

// Draw calls of `scene` after `frames` frames of its own.
unsigned drawCallsOf(HeavyPlay& game, engine::Scene* scene, int frames) {
    engine::Director* director = engine::Director::getInstance();
    // The new scene is stepped with `step` and not `playFrame`, so no shot is fired and no level
    // restarted while it settles.
    director->runWithScene(scene);
    for (int i = 0; i < frames; ++i)
        game.step();
    engine::Renderer& renderer = *director->getRenderer();
    if (engine::Scene* running = director->getRunningScene()) renderer.render(*running);
    return renderer.getDrawCalls();
}

// Draw calls of the ball program in `capture`.
unsigned ballCallsOf(const engine::FrameCapture& capture) {
    // Matches by the program's address, and counts the renderer's own draws, not the runs the
    // replay joins them into.
    engine::Program* balls = BallShading::getProgram();
    return static_cast<unsigned>(
        std::count_if(capture.draws.begin(), capture.draws.end(),
                      [balls](const engine::FrameCapture::Draw& d) { return d.program == balls; }));
}

// The busiest of the frames drawn while the level is played on.
struct Sampled {
    // The two maxima are kept apart and may come from different frames; only `balls` belongs to
    // the frame that set `calls`.
    unsigned calls = 0;
    unsigned ballCalls = 0;
    int balls = 0;  // on the board in the frame of the most calls
    int frames = 0;
};

// Plays `frames` frames more, drawing and counting every `every`th.
Sampled sampleDrawCalls(HeavyPlay& game, engine::Renderer& renderer, int frames, int every) {
    Sampled worst;
    // Counting from 1 makes the first sample fall on frame `every`: 4000 frames at every 25th give
    // 160 samples, the last on frame 4000.
    for (int i = 1; i <= frames; ++i) {
        game.playFrame();
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (i % every || !running) continue;
        // A new capture for each sample, handed over before `render`, which fills it.
        engine::FrameCapture capture;
        renderer.captureNextFrame(capture);
        renderer.render(*running);
        ++worst.frames;
        worst.ballCalls = std::max(worst.ballCalls, ballCallsOf(capture));
        // On a tie the earlier frame keeps its ball count.
        if (renderer.getDrawCalls() > worst.calls) {
            worst.calls = renderer.getDrawCalls();
            worst.balls = HeavyPlay::ballsOnBoard();
        }
    }
    return worst;
}

// Why consecutive draws of a frame could not be one: a count per reason.
std::string breaks(const engine::FrameCapture& capture) {
    int texture = 0, program = 0, blend = 0, values = 0;
    // Each draw is compared with the one before, so n draws give n - 1 counts and an empty frame
    // gives none. Only the first difference found is counted: a change of both program and texture
    // goes under program.
    for (std::size_t i = 1; i < capture.draws.size(); ++i) {
        const auto& a = capture.draws[i - 1];
        const auto& b = capture.draws[i];
        if (a.program != b.program) {
            ++program;
        } else if (a.texture != b.texture) {
            ++texture;
        } else if (!(a.blend == b.blend)) {
            ++blend;
        } else {
            // Whatever is left lands here, so a change of filter or projection alone is counted as
            // uniform values too.
            ++values;
        }
    }
    char text[160];
    std::snprintf(text, sizeof text,
                  "play frame: draw calls after a change of program %d, texture %d, blend %d, "
                  "uniform values %d",
                  program, texture, blend, values);
    return text;
}

// One measured line of the report. The console and the JSON both leave the limit out when it is
// negative.
struct Figure {
    std::string text;
    double value;
    const char* unit;
    double limit;  // < 0: none
};

// Escapes quotes and backslashes only, so a"b becomes "a\"b". Texts passed in must hold no line
// breaks or other control characters, which JSON wants escaped as well.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// A file that cannot be opened leaves the stream failed, the writes then do nothing, and the state
// returned at the end is false.
bool writeJson(const std::string& path, const std::vector<Figure>& figures,
               const std::vector<std::string>& notes) {
    std::ofstream out(path);
    out << "{\"figures\": [";
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const Figure& f = figures[i];
        char number[64];
        out << (i ? ", " : "") << "{\"figure\": " << quoted(f.text);
        std::snprintf(number, sizeof number, "%.3f", f.value);
        out << ", \"value\": " << number << ", \"unit\": " << quoted(f.unit);
        if (f.limit >= 0) {
            std::snprintf(number, sizeof number, "%.3f", f.limit);
            out << ", \"limit\": " << number;
        }
        out << "}";
    }
    out << "], \"notes\": [";
    for (std::size_t i = 0; i < notes.size(); ++i)
        out << (i ? ", " : "") << quoted(notes[i]);
    out << "]}\n";
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    // The last argument 0 keeps a driver already chosen in the environment. Both are set before
    // the game and the view are made, so that SDL finds them when it starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Options options;
    if (!parse(argc, argv, options)) return 2;

    // Declared before the game that reads from its folder, and so destroyed after it.
    const HeavyLevel heavy;
    HeavyPlay game(TAVO_ASSET_ROOT, heavy.folder());
    engine::Director* director = engine::Director::getInstance();
    auto view = std::make_unique<engine::OffscreenView>(kWidth, kHeight);
    if (!view->isValid()) {
        std::fprintf(stderr, "replay_bench: no offscreen GL context\n");
        return 1;
    }
    view->setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::FIXED_HEIGHT);
    // The director takes ownership of the view below; this plain pointer is kept for reading
    // pixels back and lasts as long as the director keeps that view.
    engine::OffscreenView* offscreen = view.get();
    director->setOpenGLView(std::move(view));
    director->setRenderer(std::make_unique<engine::Renderer>());
    engine::Renderer& renderer = *director->getRenderer();

    const int level = game.heaviestLevel();
    if (!level || !game.start(level, kSeed)) {
        std::fprintf(stderr, "replay_bench: the heaviest level does not reach a busy state\n");
        return 1;
    }
    for (int i = 0; i < options.playFrames; ++i)
        game.playFrame();
    // A busy moment: a shot in flight over full chains.
    for (int i = 0; i < 600 && !(game.scene() && game.scene()->flyingBall); ++i)
        game.playFrame();
    // Taken after the last step of play. The game is not stepped again until the timing is over,
    // so the capture, the comparison and both timed sides all show one unmoving frame.
    engine::Scene* scene = director->getRunningScene();
    if (!scene || !game.scene()) {
        std::fprintf(stderr, "replay_bench: no play scene to draw\n");
        return 1;
    }

    engine::FrameCapture capture;
    // Asked for before the render it is to record. The counts and pixels are read straight after,
    // before another render or the replay's clear replaces them.
    renderer.captureNextFrame(capture);
    renderer.render(*scene);
    const unsigned playCalls = renderer.getDrawCalls();
    const unsigned playQuads = renderer.getQuadCount();
    const std::vector<std::uint8_t> ours = offscreen->readPixels();

    // Declared after the capture it points into, so it is destroyed first.
    FrameReplay replay(capture);
    if (!replay.isValid()) {
        std::fprintf(stderr, "replay_bench: the captured frame cannot be replayed\n");
        return 1;
    }
    const engine::Color4F black{0, 0, 0, 1};
    replay.draw(kWidth, kHeight, black);
    const int difference = largestDifference(ours, offscreen->readPixels());

    const auto [oursMs, replayMs] = medianMs(
        options.timedFrames, [&] { renderer.render(*scene); },
        [&] { replay.draw(kWidth, kHeight, black); });
    // Counted before the sampling plays on, so that it belongs to the captured frame.
    const int balls = HeavyPlay::ballsOnBoard();
    constexpr int kEvery = 25;
    const Sampled sampled = sampleDrawCalls(game, renderer, options.sampledFrames, kEvery);

    // Progress is wiped before each menu, so that the play above does not change what the title
    // screen and the map show.
    game.freshProgress();
    const unsigned titleCalls = drawCallsOf(game, StartScene::createScene(), 120);
    game.freshProgress();
    const unsigned mapCalls = drawCallsOf(game, LevelSelectScene::createScene(), 120);

    const char* glRenderer = reinterpret_cast<const char*>(engine::gl::GetString(GL_RENDERER));
    // A limit of -1 marks a figure given for information only. The "1.25" in the first text is
    // written out by hand and must change together with `kBudget`.
    std::vector<Figure> figures{
        {"Drawing a busy play frame of level " + std::to_string(level) +
             " at 720 x 1280 offscreen; limit 1.25 x a minimal GL replay of the same frame (" +
             std::to_string(replay.drawCalls()) + " draw calls)",
         oursMs, "ms", kBudget * replayMs},
        {"Draw calls per frame, play scene (level " + std::to_string(level) + ", " +
             std::to_string(balls) + " balls in the chains)",
         static_cast<double>(playCalls), "calls", 100},
        {"Draw calls per frame, play scene, worst of every " + std::to_string(kEvery) +
             "th frame of " + std::to_string(options.sampledFrames) + " played on (" +
             std::to_string(sampled.balls) + " balls in the chains then)",
         static_cast<double>(sampled.calls), "calls", 100},
        {"Draw calls of the balls per frame, play scene, worst of the same frames",
         static_cast<double>(sampled.ballCalls), "calls", -1},
        {"Draw calls per frame, title screen", static_cast<double>(titleCalls), "calls", -1},
        {"Draw calls per frame, level map", static_cast<double>(mapCalls), "calls", -1},
    };
    // `std::to_string` gives six decimals and the cut keeps six characters: 2.345678 becomes
    // 2.3456. The "20" for the rounds repeats `kRounds`.
    std::vector<std::string> notes{
        std::string("GL renderer: ") + (glRenderer ? glRenderer : "unknown"),
        "replay alone: " + std::to_string(replayMs).substr(0, 6) + " ms a frame; " +
            std::to_string(options.timedFrames) +
            " frames timed each, median of 20 alternating rounds",
        "play frame: " + std::to_string(playQuads) + " quads; replay pixels differ from ours by " +
            std::to_string(difference) + " at most (0..255)",
        breaks(capture),
        "play frame: " + std::to_string(ballCallsOf(capture)) + " draw calls of the balls; " +
            std::to_string(sampled.frames) + " frames sampled after it, " +
            std::to_string(game.restarts()) + " restarts of the level in all",
    };
    // Printed before the file is written, so the figures are seen even when writing fails.
    for (const Figure& f : figures)
        std::printf("%-100s %10.3f %s%s\n", f.text.c_str(), f.value, f.unit,
                    f.limit >= 0 ? (" (limit " + std::to_string(f.limit) + ")").c_str() : "");
    for (const std::string& note : notes)
        std::printf("  %s\n", note.c_str());
    if (!options.out.empty() && !writeJson(options.out, figures, notes)) {
        std::fprintf(stderr, "replay_bench: cannot write %s\n", options.out.c_str());
        return 1;
    }
    return 0;
}
