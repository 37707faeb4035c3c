// autoplay: plays levels headless through the real game, with the autoplayer's eye and hand,
// and reports each result; with --table it also writes the balance table.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AutoplayOptions.h"
#include "BalanceTable.h"
#include "HeadlessGame.h"
#include "RunBatch.h"

namespace {

std::string describe(const RunBatch::Run& run, const std::string& skill, const LevelResult& r) {
    char line[160];
    if (!r.finished) {
        std::snprintf(line, sizeof line, "level %d %s seed %ld: unfinished after %d frames",
                      run.level, skill.c_str(), run.seed, r.frames);
    } else {
        std::snprintf(line, sizeof line, "level %d %s seed %ld: %s, %d stars, score %d, %d frames",
                      run.level, skill.c_str(), run.seed, r.won ? "won" : "lost", r.stars, r.score,
                      r.frames);
    }
    return line;
}

bool writeTable(const std::string& file, const AutoplayOptions& options, const BalanceTable& table,
                double seconds) {
    std::ofstream out(file);
    out << "# Balance\n\n"
        << "Written by `scripts/balance` from the autoplayer's games (`tools/autoplay`): each "
           "level played from fresh progress with "
        << options.seeds << " seeds (" << options.firstSeed << " to "
        << options.firstSeed + options.seeds - 1
        << ") per skill setting. The autoplayer sees the chains as the screen shows them, "
           "forecasts where every ball will be while a shot flies, flies the promising shots "
           "through that forecast by the game's own rules and fires the best one through the "
           "game's touch input. The settings differ in aim, reaction and patience:\n\n";
    for (const Skill& skill : options.skills) {
        out << "- " << skill.name << ": aim error " << skill.aimErrorDegrees
            << " degrees (standard deviation), reaction " << skill.reactionFrames << " frames, ";
        if (skill.patienceFrames > 0)
            out << "waits up to " << skill.patienceFrames
                << " frames more for the chains to settle.\n";
        else
            out << "never waits for the chains to settle.\n";
    }
    char time[64];
    std::snprintf(time, sizeof time, "%.0f", seconds);
    out << "\nWins are out of the seeds played; stars are the mean over the wins. The full "
           "table took "
        << time << " s of wall time with " << options.jobs << " processes.\n\n";
    table.write(out);
    const std::vector<std::string> faults = table.faults();
    out << "\n## Against the curve\n\n";
    if (faults.empty()) out << "Every level meets the curve.\n";
    for (const std::string& fault : faults)
        out << "- " << fault << "\n";
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = AutoplayOptions::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "autoplay: %s\n\n%s", error.c_str(), AutoplayOptions::usage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(AutoplayOptions::usage().c_str(), stdout);
        return 0;
    }

    if (!options->packDir.empty()) {
        const std::string folder = std::filesystem::absolute(options->packDir).string();
        if (std::string fault = HeadlessGame::usePack(folder, options->lastLevel); !fault.empty()) {
            std::fprintf(stderr, "autoplay: %s\n", fault.c_str());
            return 2;
        }
    }

    std::vector<std::string> names;
    for (const Skill& skill : options->skills)
        names.push_back(skill.name);
    BalanceTable table(names);
    const RunBatch batch(options->firstLevel, options->lastLevel, options->skills,
                         options->firstSeed, options->seeds);
    const auto start = std::chrono::steady_clock::now();
    std::fflush(stdout);
    const bool complete = batch.play(options->assetsDir, options->frameLimit, options->jobs,
                                     [&](const RunBatch::Run& run, const LevelResult& result) {
                                         const std::string& skill =
                                             names[static_cast<std::size_t>(run.skill)];
                                         std::printf("%s\n", describe(run, skill, result).c_str());
                                         std::fflush(stdout);
                                         table.add(skill, result);
                                     });
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "autoplay: %zu runs in %.1f s\n", batch.runs().size(), seconds);
    if (!complete) {
        std::fprintf(stderr, "autoplay: not every run finished\n");
        return 1;
    }
    if (!options->table.empty() && !writeTable(options->table, *options, table, seconds)) {
        std::fprintf(stderr, "autoplay: cannot write %s\n", options->table.c_str());
        return 1;
    }
    return 0;
}
