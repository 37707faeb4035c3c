// Frame time of the game drawn offscreen at 720 x 1280 while the autoplayer plays: every
// whole frame (events, logic, drawing, presenting, the GL driver finishing) by the wall
// clock, over a minute of play at 60 frames a second, the last level (waves on three paths,
// then on all four) first.
#include <sched.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "Arguments.h"
#include "FigureReport.h"
#include "OffscreenPlay.h"
#include "Samples.h"

namespace {

// The limit for the 99th percentile: at 60 frames a second one frame has 1000 / 60, about 16.7 ms.
constexpr double kBudgetMs = 16.7;

// Gives the list in the form --levels takes: {70, 50, 25} becomes "70,50,25". The text is empty
// only before the first number, so no comma leads.
std::string joined(const std::vector<long>& values) {
    std::string text;
    for (long value : values) {
        if (!text.empty()) text += ',';
        text += std::to_string(value);
    }
    return text;
}

// The CPUs this process may run on (a taskset narrows them).
int usableCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // A result of 0 means the set could not be read.
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
}

}  // namespace

// Checks the options, plays the frames while sorting the parts of each into sample sets, then
// prints and writes the report. Exit status 2 means the command line was refused; 1 means no GL
// context, a level that did not open or a report that could not be written.
int main(int argc, char** argv) {
    Arguments arguments(argc, argv);
    const std::string out = arguments.text("out", "");
    const std::string assets = arguments.text("assets", TAVO_ASSET_ROOT);
    const long frames = arguments.number("frames", 3600, 1);
    const long levelFrames = arguments.number("level-frames", 1200, 1);
    const long seed = arguments.number("seed", 20261223, 0);
    const std::vector<long> levels = arguments.numbers("levels", {70, 50, 25}, 1);
    // Fetched only after the last option is read, because number() and numbers() record their
    // errors as they run.
    std::string error = arguments.error();
    // numbers() enforces just the lower bound, so the upper one is checked here.
    for (long level : levels)
        if (level > 70) error = "levels run from 1 to 70";
    if (!error.empty() || out.empty()) {
        std::fprintf(stderr,
                     "frame_time_bench: %s\nusage: frame_time_bench --out FILE [--assets DIR] "
                     "[--frames N] [--levels 70,50,25] [--level-frames N] [--seed N]\n",
                     error.empty() ? "--out is needed" : error.c_str());
        return 2;
    }
    // The 0 keeps an audio driver already chosen in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    OffscreenPlay game(assets);
    if (!game.isValid()) {
        std::fprintf(stderr, "frame_time_bench: no offscreen GL context\n");
        return 1;
    }
    Samples times;
    Samples logic;
    Samples draw;
    Samples finish;
    Samples builds;
    Samples screens;
    Samples cpu;
    // Counts openings and so picks both level and seed. With the defaults and no level ending
    // early, 3600 frames at 1200 a level make three openings: 70, 50 and 25, with the seed raised
    // by 0, 1 and 2.
    std::size_t next = 0;
    long inLevel = 0;
    long played = 0;
    for (long frame = 0; frame < frames; ++frame) {
        // The first test opens a level before there is one to ask about. A level that ends early
        // only brings the next opening forward; the total number of frames stays the same.
        if (played == 0 || inLevel >= levelFrames || OffscreenPlay::levelOver()) {
            // Opening a level happens off the frame clock: it is counted on its own.
            const long level = levels[next % levels.size()];
            const auto start = std::chrono::steady_clock::now();
            // Adding the opening's number gives a level that comes round again a different seed,
            // while the same arguments still yield the same series of seeds.
            if (!game.startLevel(static_cast<int>(level), seed + static_cast<long>(next))) {
                std::fprintf(stderr, "frame_time_bench: level %ld does not open\n", level);
                return 1;
            }
            // Kept in seconds, unlike the frame times, and turned into milliseconds in the note
            // below.
            builds.add(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            ++next;
            ++played;
            inLevel = 0;
        }
        const OffscreenPlay::FrameTime time = game.playFrame();
        times.add(time.total() * 1e3);
        logic.add(time.logic * 1e3);
        draw.add(time.draw * 1e3);
        finish.add(time.finish * 1e3);
        cpu.add(time.cpu * 1e3);
        // Measured after playFrame() has read its clocks, so walking the scene adds nothing to
        // this frame's times.
        screens.add(OffscreenPlay::screensFilled());
        ++inLevel;
    }

    FigureReport report;
    report.add("Frame time over autoplay at 720 x 1280 offscreen, median", times.median(), "ms");
    report.add("Frame time over autoplay at 720 x 1280 offscreen, 99th percentile",
               times.percentile(99), "ms", kBudgetMs);
    // One buffer serves several notes, since note() stores its own string. snprintf cuts a longer
    // text, such as one with a long level list, at 199 characters.
    char line[200];
    std::snprintf(line, sizeof line,
                  "%zu frames timed over %ld level openings (levels %s cycled, at most %ld frames "
                  "each, seed %ld); worst frame %.2f ms",
                  times.size(), played, joined(levels).c_str(), levelFrames, seed, times.max());
    report.note(line);
    // Each percentile comes from its own sample set, and the slowest logic and the slowest drawing
    // may fall in different frames, so the parts need not add up to the whole frame's percentile.
    std::snprintf(line, sizeof line,
                  "parts of a frame, median / 99th percentile: logic %.2f / %.2f ms, drawing and "
                  "presenting %.2f / %.2f ms, GL finish %.2f / %.2f ms",
                  logic.median(), logic.percentile(99), draw.median(), draw.percentile(99),
                  finish.median(), finish.percentile(99));
    report.note(line);
    // This can exceed the wall time: four threads busy for 5 ms each count as 20 ms.
    std::snprintf(line, sizeof line,
                  "processor time of all the process's threads per frame (the GL driver's "
                  "included): median %.2f ms, 99th percentile %.2f ms",
                  cpu.median(), cpu.percentile(99));
    report.note(line);
    std::snprintf(line, sizeof line,
                  "sprites and colour layers drawn cover %.2f screens a frame (median; %.2f at "
                  "the 99th percentile)",
                  screens.median(), screens.percentile(99));
    report.note(line);
    std::snprintf(line, sizeof line,
                  "opening a level (off the frame clock): median %.1f ms, worst %.1f ms",
                  builds.median() * 1e3, builds.max() * 1e3);
    report.note(line);
    // LP_NUM_THREADS sets the thread count of Mesa's llvmpipe software renderer, so with it and
    // the CPU count a reader can judge whether two runs compare.
    report.note("GL: " + game.glDescription() + "; " + FigureReport::environment("LP_NUM_THREADS") +
                "; " + std::to_string(usableCpus()) + " CPUs usable");
    report.note("the autoplayer's own thinking before each frame is not timed");
    report.noteLoad();
    std::fputs(report.summary().c_str(), stdout);
    return report.write(out) ? 0 : 1;
}
