// Cold start to the first drawn frame: the game against a bare SDL2 + OpenGL ES 2.0 window
// program. Each is started afresh several times, alternating; a run is the time from just
// before the fork to the end of the process's first buffer swap, which the preloaded stamp
// library reports on a pipe. Both are timed by the same clock in the same way.
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Arguments.h"
#include "ChildRun.h"
#include "FigureReport.h"
#include "Samples.h"

namespace {

/// Starts `command` with the stamp library preloaded; the seconds from the fork to its first
/// swap, or nothing when it never swapped.
std::optional<double> timeToFirstSwap(const std::vector<std::string>& command,
                                      const std::string& stampLibrary) {
    const std::optional<ChildRun::Result> run =
        ChildRun::run(command, {{"LD_PRELOAD", stampLibrary}}, "TAVO_FIRST_SWAP_FD");
    if (!run || !run->written) return std::nullopt;
    return *run->written - run->started;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments arguments(argc, argv);
    const std::string out = arguments.text("out", "");
    const std::string bare = arguments.text("bare", TAVO_BARE_WINDOW);
    const std::string game = arguments.text("game", TAVO_GAME);
    const std::string stamp = arguments.text("stamp", TAVO_FIRST_SWAP_STAMP);
    const long runs = arguments.number("runs", 10, 1);
    if (!arguments.error().empty() || out.empty()) {
        std::fprintf(stderr,
                     "cold_start_bench: %s\nusage: cold_start_bench --out FILE [--runs N] "
                     "[--bare PROGRAM] [--game PROGRAM] [--stamp LIBRARY]\n",
                     arguments.error().empty() ? "--out is needed" : arguments.error().c_str());
        return 2;
    }
    // Without a display both draw through SDL's offscreen driver instead of a window.
    const bool windowed = std::getenv("DISPLAY") != nullptr;
    if (!windowed) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // A machine without a sound card would spend its time failing to open one.
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    std::error_code ignored;
    const std::filesystem::path saves =
        std::filesystem::temp_directory_path() / ("cold-start-" + std::to_string(getpid()));
    std::filesystem::create_directories(saves, ignored);
    const std::vector<std::string> bareCommand{bare};
    const std::vector<std::string> gameCommand{game, "--data-dir", saves.string(), "--seed", "1"};

    Samples bareTimes;
    Samples gameTimes;
    // One untimed start of each first, so that every timed one finds its files in the cache.
    for (long run = -1; run < runs; ++run) {
        const std::optional<double> bareTime = timeToFirstSwap(bareCommand, stamp);
        const std::optional<double> gameTime = timeToFirstSwap(gameCommand, stamp);
        if (!bareTime || !gameTime) {
            std::fprintf(stderr, "cold_start_bench: %s never drew its first frame\n",
                         (!bareTime ? bare : game).c_str());
            std::filesystem::remove_all(saves, ignored);
            return 1;
        }
        if (run < 0) continue;
        bareTimes.add(*bareTime * 1e3);
        gameTimes.add(*gameTime * 1e3);
    }
    std::filesystem::remove_all(saves, ignored);

    FigureReport report;
    report.add(
        "Cold start to the first drawn frame, median (limit: 2 x the bare SDL2 + GLES "
        "window program's median)",
        gameTimes.median(), "ms", 2 * bareTimes.median());
    report.add("Bare SDL2 + GLES window program, start to first frame, median", bareTimes.median(),
               "ms");
    char line[200];
    std::snprintf(line, sizeof line,
                  "%ld timed starts of each, alternating, after one untimed start of each; "
                  "worst: game %.1f ms, bare %.1f ms",
                  runs, gameTimes.max(), bareTimes.max());
    report.note(line);
    const std::string where = windowed ? "a real SDL window on the X display (" +
                                             FigureReport::environment("DISPLAY") + ")"
                                       : std::string("SDL's offscreen driver (no display)");
    report.note(where + "; " + FigureReport::environment("SDL_AUDIODRIVER") +
                "; the game's first frame is its loading screen");
    report.noteLoad();
    std::fputs(report.summary().c_str(), stdout);
    return report.write(out) ? 0 : 1;
}
