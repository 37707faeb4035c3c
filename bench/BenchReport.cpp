// Rewrites one measured part of docs/performance.md (between the marker lines of BLOCK; the
// notes around it are kept) from the JSON output of the benchmark programs: each figure that
// has a limit beside the limit and its ratio to it, all from the same run.
//   bench_report OUT.md BLOCK CORES SECONDS PLAY.json UPDATE_COLD.json FRAME_COLD.json
//                RENDER.json [FIGURES.json ...]
// CORES says which cores the run had, SECONDS how long it took. PLAY holds the warm play
// figures and the level loading, the two COLD files the first play of a fresh process each.
// Each FIGURES file is {"figures": [{"figure", "value", "unit", "limit"?}], "notes": [...]}.
#include <rapidjson/document.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

/// The lines that enclose the measured part called `block`.
std::string beginMark(const std::string& block) {
    // main looks for this exact text in the old page. After a change to either mark, an existing
    // block is no longer found and a new one is appended.
    return "<!-- bench:" + block + ":begin -->";
}
std::string endMark(const std::string& block) {
    return "<!-- bench:" + block + ":end -->";
}

/// The whole file, or "" when it cannot be read.
std::string readText(const char* file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An unreadable file arrives as "" and fails to parse, which leaves the document null. Callers
// therefore test IsObject before they ask for a member.
rapidjson::Document readJson(const char* file) {
    rapidjson::Document doc;
    doc.Parse(readText(file).c_str());
    return doc;
}

/// The run called `name`, or null.
const rapidjson::Value* findRun(const rapidjson::Document& doc, const std::string& name) {
    if (!doc.IsObject() || !doc.HasMember("benchmarks")) return nullptr;
    // The first run with the name wins. The returned pointer leads into doc, so it is valid just
    // as long as doc is.
    for (const auto& run : doc["benchmarks"].GetArray())
        if (run.HasMember("name") && name == run["name"].GetString()) return &run;
    return nullptr;
}

// A missing member or one that is not a number counts as 0, which the callers that read a limit
// take as "no limit".
double number(const rapidjson::Value& run, const char* member) {
    return run.HasMember(member) && run[member].IsNumber() ? run[member].GetDouble() : 0;
}

/// `real_time` of a run in milliseconds.
double millis(const rapidjson::Value& run) {
    // A run without a unit is read as nanoseconds. For example, 1500 "us" gives 1.5 ms and
    // 2,000,000 "ns" gives 2 ms.
    const std::string unit = run.HasMember("time_unit") ? run["time_unit"].GetString() : "ns";
    const double t = number(run, "real_time");
    if (unit == "ms") return t;
    if (unit == "us") return t / 1e3;
    if (unit == "s") return t * 1e3;
    return t / 1e6;
}

// The precision is passed through the star, so fixed(3.14159, 2) gives "3.14". snprintf cuts a
// longer result to the 31 characters that fit.
std::string fixed(double value, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

// Writes one row of four cells. For example, 0.085 ms against a limit of 0.17 gives 0.0850 ms,
// 0.17 ms and the ratio 0.500. A limit of 0 or less prints "none" and skips the division.
void row(std::ostream& out, const std::string& figure, double ms, double limitMs) {
    out << "| " << figure << " | " << fixed(ms, 4) << " ms | ";
    if (limitMs > 0) {
        out << fixed(limitMs, 2) << " ms | " << fixed(ms / limitMs, 3) << " |\n";
    } else {
        out << "none | |\n";
    }
}

/// The rows of a FIGURES file; a missing or unreadable file is one "not measured" row.
void figureRows(std::ostream& out, const char* file, std::vector<std::string>& notes) {
    const rapidjson::Document doc = readJson(file);
    if (!doc.IsObject() || !doc.HasMember("figures") || !doc["figures"].IsArray()) {
        out << "| " << file << " | not measured (the run failed or was skipped) | | |\n";
        return;
    }
    for (const auto& figure : doc["figures"].GetArray()) {
        // An entry without a text name is left out, and the entries after it are still written.
        if (!figure.IsObject() || !figure.HasMember("figure") || !figure["figure"].IsString())
            continue;
        const std::string unit =
            figure.HasMember("unit") && figure["unit"].IsString() ? figure["unit"].GetString() : "";
        const double value = number(figure, "value");
        const double limit = number(figure, "limit");
        // Milliseconds get three decimals. In other units a whole value gets none and a fractional
        // one gets one, so 12 prints as "12" and 12.5 as "12.5".
        const int digits = unit == "ms" ? 3 : (value == static_cast<long>(value) ? 0 : 1);
        out << "| " << figure["figure"].GetString() << " | " << fixed(value, digits) << " " << unit
            << " | ";
        if (limit > 0) {
            out << fixed(limit, unit == "ms" ? 3 : 1) << " " << unit << " | "
                << fixed(value / limit, 3) << " |\n";
        } else {
            out << "none | |\n";
        }
    }
    // Notes are collected instead of written here, because a list line between two rows would end
    // the Markdown table. main prints them after the last file's rows.
    if (doc.HasMember("notes") && doc["notes"].IsArray())
        for (const auto& note : doc["notes"].GetArray())
            if (note.IsString()) notes.emplace_back(note.GetString());
}

// Keeps a figure visible in the table when its run is absent. The row has the same four cells as
// those of row.
void missing(std::ostream& out, const std::string& figure) {
    out << "| " << figure << " | not measured (the run failed or was skipped) | | |\n";
}

// Takes the mean, 99th percentile and slowest frame from the warm run in play, and the slowest
// frame of the first play from the cold run in cold. The four rows share one limit.
void frameRows(std::ostream& out, const rapidjson::Document& play, const rapidjson::Document& cold,
               const char* name, const std::string& what, double limitMs) {
    // findRun compares whole names, so this must equal the end of the benchmark's run name. With
    // another iteration count there, the figures would show as not measured.
    const std::string suffix = "/iterations:20000/manual_time";
    const rapidjson::Value* run = findRun(play, std::string(name) + "/warm" + suffix);
    // A benchmark that reported an error is still listed under its name, so finding the run does
    // not yet mean that it has figures.
    if (!run || run->HasMember("error_occurred")) {
        missing(out, what);
        return;
    }
    const std::string level = fixed(number(*run, "level"), 0);
    row(out,
        what + ", mean over " + fixed(number(*run, "iterations"), 0) + " frames (level " + level +
            ", " + fixed(number(*run, "balls"), 1) + " balls on average)",
        millis(*run), limitMs);
    row(out, what + ", 99th percentile frame", number(*run, "p99Ms"), limitMs);
    row(out, what + ", slowest frame", number(*run, "worstMs"), limitMs);
    const rapidjson::Value* first = findRun(cold, std::string(name) + "/cold" + suffix);
    if (!first || first->HasMember("error_occurred")) {
        missing(out, what + ", first play after launch");
        return;
    }
    row(out, what + ", first play after launch, slowest frame", number(*first, "worstMs"), limitMs);
}

// Goes through the runs whose names start with "loadLevel/", adding up their times for the mean
// and remembering the slowest.
void loadRows(std::ostream& out, const rapidjson::Document& play, double limitMs) {
    const rapidjson::Value* slowest = nullptr;
    double total = 0;
    int levels = 0;
    if (play.IsObject() && play.HasMember("benchmarks")) {
        for (const auto& run : play["benchmarks"].GetArray()) {
            const std::string name = run["name"].GetString();
            // rfind with position 0 can match just at the start of the name, which makes this a
            // prefix test. Failed runs are left out of the count too, so they do not pull the mean
            // down.
            if (name.rfind("loadLevel/", 0) != 0 || run.HasMember("error_occurred")) continue;
            ++levels;
            total += millis(run);
            // On equal times the earlier run stays the slowest.
            if (!slowest || millis(run) > millis(*slowest)) slowest = &run;
        }
    }
    // No slowest run means that levels is still 0, so this return also protects the division for
    // the mean below.
    if (!slowest) {
        missing(out, "Loading one level");
        return;
    }
    // The level is the part after the first slash: "loadLevel/12" gives "12".
    const std::string name = (*slowest)["name"].GetString();
    row(out,
        "Loading one level, slowest of " + std::to_string(levels) + " (level " +
            name.substr(name.find('/') + 1) + ", " + fixed(number(*slowest, "points"), 0) +
            " path points)",
        millis(*slowest), limitMs);
    row(out, "Loading one level, mean of all", total / levels, limitMs);
}

}  // namespace

int main(int argc, char** argv) {
    // The program name and eight required arguments make nine; figure files start at argv[9].
    if (argc < 9) {
        std::fprintf(stderr,
                     "usage: %s OUT.md BLOCK CORES SECONDS PLAY.json UPDATE_COLD.json "
                     "FRAME_COLD.json RENDER.json [FIGURES.json ...]\n",
                     argv[0]);
        return 2;
    }
    const std::string block = argv[2];
    const std::string cores = argv[3];
    const std::string seconds = argv[4];
    const rapidjson::Document play = readJson(argv[5]);
    const rapidjson::Document updateCold = readJson(argv[6]);
    const rapidjson::Document frameCold = readJson(argv[7]);
    const rapidjson::Document render = readJson(argv[8]);
    std::ostringstream out;
    // Null when the play file could not be read. The date and machine lines are then left out, and
    // the play rows say "not measured".
    const rapidjson::Value* context =
        play.IsObject() && play.HasMember("context") ? &play["context"] : nullptr;
    out << beginMark(block) << "\n"
        << "Written by `scripts/bench`; the next run rewrites everything up to the end mark.\n\n";
    if (context) {
        out << "- Date: " << (*context)["date"].GetString() << "\n"
            << "- Machine: " << fixed(number(*context, "num_cpus"), 0) << " cores at "
            << fixed(number(*context, "mhz_per_cpu"), 0) << " MHz";
        // Other work on the machine shows in the slowest frames first.
        if (context->HasMember("load_avg") && (*context)["load_avg"].IsArray() &&
            !(*context)["load_avg"].Empty())
            out << ", load average " << fixed((*context)["load_avg"][0].GetDouble(), 1)
                << " when the play figures started";
        out << "\n";
    }
    out << "- Cores the run had: " << cores << "; the whole run took " << seconds << " s\n"
        << "- Build: Release (-O3); the headless play figures ran pinned to one core when "
           "`taskset` was there.\n\n"
        << "| Figure | Measured | Limit | Ratio |\n|---|---|---|---|\n";
    frameRows(out, play, updateCold, "myUpdateFrame",
              "One frame of \"myUpdate\" (chains, collision, movement, matching)", 0.17);
    frameRows(out, play, frameCold, "headlessFrame",
              "Whole headless frame (scheduler, actions, update, scene walk)", 0.5);
    loadRows(out, play, 20);
    if (const rapidjson::Value* draw = findRun(render, "drawSprites/2000");
        draw && !draw->HasMember("error_occurred")) {
        // The limit of 0 makes row print "none" and leave the ratio empty.
        row(out, "Offscreen frame of 2,000 sprites (Mesa llvmpipe, GPU waited for)", millis(*draw),
            0);
    } else {
        missing(out, "Offscreen frame of 2,000 sprites");
    }
    std::vector<std::string> notes;
    for (int i = 9; i < argc; ++i)
        figureRows(out, argv[i], notes);
    if (!notes.empty()) {
        out << "\n";
        for (const std::string& note : notes)
            out << "- " << note << "\n";
    }
    out << endMark(block) << "\n";
    // The old page has to be in memory before the output stream below opens the same path, because
    // opening it empties the file.
    std::string page = readText(argv[1]);
    const std::size_t begin = page.find(beginMark(block));
    const std::size_t end = page.find(endMark(block));
    // An empty or unreadable page is started afresh with a title. A page without both marks in the
    // right order keeps its text and gets the block at its end. Otherwise the old block is
    // replaced where it stands.
    if (page.empty()) {
        page = "# Performance\n\n" + out.str();
    } else if (begin == std::string::npos || end == std::string::npos || end < begin) {
        page += "\n" + out.str();
    } else {
        // The line break after the end mark is replaced too, since the new block brings its own;
        // otherwise a blank line would be added at every run. With begin at 100 and that break at
        // 540, 441 characters are replaced.
        const std::size_t after = page.find('\n', end);
        page.replace(begin, (after == std::string::npos ? page.size() : after + 1) - begin,
                     out.str());
    }
    std::ofstream file(argv[1]);
    file << page;
    return file ? 0 : 1;
}
