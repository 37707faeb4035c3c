// Peak memory of a process that plays the last level drawn offscreen, against the decoded
// size of the textures it uses: the peak of private memory (anonymous and shared pages) is
// judged against the limit, and the resident high-water mark is shown beside it. The pages of
// program and library files are left out of the verdict: the kernel shares them with every
// process that maps the same files, and drops and reads them again at will.
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "Arguments.h"
#include "ChildRun.h"
#include "FigureReport.h"
#include "OffscreenPlay.h"

namespace {

constexpr double kMegabyte = 1e6;
constexpr double kTextureFactor = 1.5;
constexpr double kAllowanceMb = 20;

// A "Vm...:  123 kB" line of /proc/self/status in bytes; 0 when it is missing.
double statusBytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, key.size() + 1, key + ":") != 0) continue;
        return std::strtod(line.c_str() + key.size() + 1, nullptr) * 1024;
    }
    return 0;
}

// The pages only this process holds: its heap, stacks and other anonymous memory (the GL
// driver's copies of the textures included), leaving out the pages of the program's and the
// shared libraries' files, which the kernel shares and may drop and read again.
double privateBytes() {
    return statusBytes("RssAnon") + statusBytes("RssShmem");
}

double megabytes(double bytes) {
    return bytes / kMegabyte;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments arguments(argc, argv);
    const std::string out = arguments.text("out", "");
    const std::string assets = arguments.text("assets", TAVO_ASSET_ROOT);
    const std::string bare = arguments.text("bare", TAVO_BARE_WINDOW);
    const long level = arguments.number("level", 70, 1);
    const long frameLimit = arguments.number("frames", 36000, 1);
    const long seed = arguments.number("seed", 20261223, 0);
    std::string error = arguments.error();
    if (level > 70) error = "levels run from 1 to 70";
    if (!error.empty() || out.empty()) {
        std::fprintf(stderr,
                     "peak_memory_bench: %s\nusage: peak_memory_bench --out FILE [--assets DIR] "
                     "[--level N] [--frames LIMIT] [--seed N] [--bare PROGRAM]\n",
                     error.empty() ? "--out is needed" : error.c_str());
        return 2;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    // What the GL driver costs a program that does nothing else, measured on this machine.
    const std::optional<ChildRun::Result> baseline =
        ChildRun::run({bare}, {{"SDL_VIDEODRIVER", "offscreen"}});
    if (!baseline || !baseline->succeeded) {
        std::fprintf(stderr, "peak_memory_bench: %s did not run\n", bare.c_str());
        return 1;
    }
    const double atStart = statusBytes("VmRSS");
    OffscreenPlay game(assets);
    const double withContext = statusBytes("VmRSS");
    if (!game.isValid()) {
        std::fprintf(stderr, "peak_memory_bench: no offscreen GL context\n");
        return 1;
    }

    if (!game.startLevel(static_cast<int>(level), seed)) {
        std::fprintf(stderr, "peak_memory_bench: level %ld does not open\n", level);
        return 1;
    }
    std::size_t textures = OffscreenPlay::textureBytes();
    // Sampled as the level opens and after every frame: the kernel keeps a high-water mark of
    // the resident pages only.
    double privatePeak = privateBytes();
    long frames = 0;
    for (; frames < frameLimit && !OffscreenPlay::levelOver(); ++frames) {
        game.playFrame();
        textures = std::max(textures, OffscreenPlay::textureBytes());
        privatePeak = std::max(privatePeak, privateBytes());
    }
    const double peak = statusBytes("VmHWM");
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);

    FigureReport report;
    const double textureMb = megabytes(static_cast<double>(textures));
    const double limit = kTextureFactor * textureMb + kAllowanceMb;
    report.add("Peak private memory playing level " + std::to_string(level) +
                   " offscreen (anonymous + shared pages, sampled every frame) (limit: 1.5 x "
                   "decoded texture bytes + 20 MB)",
               megabytes(privatePeak), "MB", limit);
    report.add(
        "Beside it: peak resident memory (VmHWM: the private pages and the resident "
        "pages of program and library files)",
        megabytes(peak), "MB");
    report.add("Beside it: the resident peak less a bare SDL2 + GLES program's (" +
                   std::to_string(static_cast<int>(megabytes(baseline->peakBytes) + 0.5)) +
                   " MB, the GL driver's own cost)",
               megabytes(peak - baseline->peakBytes), "MB");
    char line[200];
    std::snprintf(line, sizeof line,
                  "decoded textures at their largest: %.1f MB (width x height x 4 over every "
                  "live texture); 1 MB = 10^6 bytes",
                  textureMb);
    report.note(line);
    std::snprintf(line, sizeof line,
                  "resident at the start of main %.1f MB, once the offscreen GL context exists "
                  "(SDL, Mesa, LLVM, the frame buffers) %.1f MB; ru_maxrss at the end %.1f MB",
                  megabytes(atStart), megabytes(withContext),
                  megabytes(static_cast<double>(usage.ru_maxrss) * 1024));
    report.note(line);
    std::snprintf(line, sizeof line, "%ld frames played (%s), seed %ld; GL: %s", frames,
                  OffscreenPlay::levelOver() ? "to the end of the level" : "frame limit reached",
                  seed, game.glDescription().c_str());
    report.note(line);
    report.noteLoad();
    std::fputs(report.summary().c_str(), stdout);
    return report.write(out) ? 0 : 1;
}
