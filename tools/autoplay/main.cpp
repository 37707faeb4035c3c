// autoplay: plays levels headless through the real game, with the autoplayer's eye and hand,
// and reports each result; with --table it also writes the balance table.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AutoplayOptions.h"
#include "BalanceTable.h"
#include "HeadlessGame.h"
#include "RunBatch.h"

namespace {

// The line printed to stdout for one run. Stars and score are given only for a finished level,
// since an unfinished one has neither won nor lost; there the frame count tells how far it got.
std::string describe(const RunBatch::Run& run, const std::string& skill, const LevelResult& r) {
    // snprintf writes at most 159 characters and the terminator here, so a very long setting name
    // cuts the line short instead of overrunning the buffer.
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

// One line of the table's introduction: what the setting does.
std::string describe(const Skill& skill) {
    // %g drops trailing zeros: 0.3 reads "0.3" and 3.0 reads "3", where std::to_string would give
    // six decimals.
    char aim[32];
    std::snprintf(aim, sizeof aim, "%g", skill.aimErrorDegrees);
    std::string text = "- " + skill.name + ": aim error " + aim +
                       " degrees (standard deviation), decides in " +
                       std::to_string(skill.reactionFrames);
    // The spread is added to the base to name the slowest decision: 36 and 54 frames read "36 to
    // 90 frames". With no spread a single figure is enough.
    if (skill.reactionSpreadFrames > 0)
        text += " to " + std::to_string(skill.reactionFrames + skill.reactionSpreadFrames) +
                " frames (drawn evenly for each shot)";
    else
        text += " frames";
    text += skill.forecasts ? ", forecasts the chains while the shot flies"
                            : ", aims at the chains as they stand now";
    text += skill.patienceFrames > 0 ? ", waits up to " + std::to_string(skill.patienceFrames) +
                                           " frames more for the chains to settle"
                                     : ", never waits for the chains to settle";
    // From 100 up the swap is certain, so no percentage is named; 30 reads "swaps in 30% of the
    // times".
    text += skill.swapPercent >= 100 ? ", swaps whenever the waiting ball is better"
                                     : ", swaps in " + std::to_string(skill.swapPercent) +
                                           "% of the times the waiting ball is better";
    text += skill.firstBombLevel > 0 ? ", buys a bomb when a chain nears its end from level " +
                                           std::to_string(skill.firstBombLevel) + " on.\n"
                                     : ", never buys a bomb.\n";
    return text;
}

// The line below which the table's file is written anew; what stands above it is kept.
constexpr const char* kMeasuredMark = "<!-- Written by scripts/balance from here on. -->";

// The hand-written part of `file` above the mark, or a title when there is none.
std::string keptHead(const std::string& file) {
    // A file that does not exist yet simply leaves the stream failed and the text empty, which
    // leads to the plain title below.
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string old = text.str();
    const std::size_t mark = old.find(kMeasuredMark);
    // The cut falls just before the mark, and writeTable puts the mark back, so repeated runs
    // neither lose nor double it. A file without the mark keeps none of its text.
    return mark == std::string::npos ? "# Balance\n\n" : old.substr(0, mark);
}

bool writeTable(const std::string& file, const AutoplayOptions& options, const BalanceTable& table,
                double seconds) {
    // This has to come before the output stream is opened, because opening it empties the file.
    const std::string head = keptHead(file);
    std::ofstream out(file);
    out << head << kMeasuredMark << "\n\n"
        << "## Measured\n\n"
        << "Each level played from fresh progress with " << options.seeds << " seeds ("
        << options.firstSeed << " to " << options.firstSeed + options.seeds - 1
        << ") per skill setting. The autoplayer sees the chains as the screen shows them, "
           "weighs every place its ball could join, flies the promising shots by the game's "
           "own rules and fires the best one through the game's touch input. The settings "
           "differ in aim, decision time, foresight and habits (a frame is 1/60 s):\n\n";
    for (const Skill& skill : options.skills)
        out << describe(skill);
    char time[64];
    // Whole seconds are enough for the text: 83.6 is written as "84".
    std::snprintf(time, sizeof time, "%.0f", seconds);
    out << "\nWins are out of the seeds played; stars are the mean over the wins. The full "
           "table took "
        << time << " s of wall time with " << options.jobs << " processes.\n\n";
    table.write(out);
    out << "\n### The curve\n\n";
    table.chart(out);
    const std::vector<std::string> faults = table.faults();
    out << "\n### Against the curve\n\n";
    if (faults.empty()) out << "Every level meets the curve.\n";
    for (const std::string& fault : faults)
        out << "- " << fault << "\n";
    // A failed open sets the stream's fail state, which sticks through the insertions after it, so
    // one test at the end is enough.
    return static_cast<bool>(out);
}

}  // namespace

// Exit codes: 2 when the options or the pack are turned down before any run, 1 when a run did not
// finish or the table could not be written, 0 otherwise.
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
        // Made absolute here, so that the path still holds if the working directory changes later.
        const std::string folder = std::filesystem::absolute(options->packDir).string();
        if (std::string fault = HeadlessGame::usePack(folder, options->lastLevel); !fault.empty()) {
            std::fprintf(stderr, "autoplay: %s\n", fault.c_str());
            return 2;
        }
    }

    // Kept in the order of options->skills, because the callback below looks a name up by the
    // run's skill index.
    std::vector<std::string> names;
    for (const Skill& skill : options->skills)
        names.push_back(skill.name);
    BalanceTable table(names);
    RunBatch batch(options->firstLevel, options->lastLevel, options->skills, options->firstSeed,
                   options->seeds);
    batch.recordInto(options->record);
    const auto start = std::chrono::steady_clock::now();
    // Empties stdout's buffer before the runs start: a process forked with text still in it would
    // print that text a second time.
    std::fflush(stdout);
    const bool complete = batch.play(options->assetsDir, options->frameLimit, options->jobs,
                                     [&](const RunBatch::Run& run, const LevelResult& result) {
                                         const std::string& skill =
                                             names[static_cast<std::size_t>(run.skill)];
                                         std::printf("%s\n", describe(run, skill, result).c_str());
                                         // Shows each result as it comes, even when stdout is a
                                         // pipe or a file and so fully buffered.
                                         std::fflush(stdout);
                                         table.add(skill, result);
                                     });
    // The steady clock is not moved by changes to the system time, so the difference is true
    // elapsed time.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Goes to stderr, which leaves stdout with nothing but the result lines.
    std::fprintf(stderr, "autoplay: %zu runs in %.1f s\n", batch.runs().size(), seconds);
    // Returning here, ahead of the table, leaves an existing table file as it was instead of
    // filling it from part of the runs.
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
