/*
 * Turns the program's arguments into a CommandLine, or into one message for the user. parse()
 * walks the arguments once, and options with a value go through a shared helper that takes the
 * next argument and checks it. Combinations are checked only after the walk, so the order of the
 * options does not matter. The first fault ends the parse, and a half-filled result is never
 * returned.
 */
#include "CommandLine.h"

#include "Version.h"

#include <charconv>
#include <limits>

#include "WindowSettings.h"

namespace {

// Reads the whole text as a number from min to max, both included. On failure `out` keeps its
// value.
template <class T>
bool parseNumber(const std::string& text, T& out, T min, T max) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end must be checked too: "12x"
    // would otherwise pass as 12. Empty text, a leading space or "+", and numbers too big for T
    // fail as well.
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max)
        return false;
    out = value;
    return true;
}

}  // namespace

// This text is written by hand. A new option in parse(), or a changed default such as loadingMs,
// has to be entered here too.
std::string CommandLine::usage() {
    return "Usage: tavo2 [options]\n"
           "  --data-dir DIR      where the six save files live (default: the per-user data "
           "folder)\n"
           "  --assets DIR        the asset root (default: the built or installed assets)\n"
           "  --seed N            seed the random numbers (default: from the clock)\n"
           "  --offscreen         no window: draw into an offscreen buffer (no display needed)\n"
           "  --headless          no drawing at all\n"
           "  --frames N          quit after N frames\n"
           "  --screenshot FILE   with --frames: write the last frame as a PNG\n"
           "  --loading-ms N      the loading screen's time in milliseconds (default 2000)\n"
           "  --gift-count N      show the gift button on the title with count N (default:\n"
           "                      no gift button; -1 hides it)\n"
           "  --level N           after loading, open level N (1 to 70) directly\n"
           "  --levels DIR        play the level pack built in DIR (levelgen --pack) in place\n"
           "                      of the 70 levels, with its own progress\n"
           "  --window WxH        the window's size in points (default: as last left; first "
           "360x640)\n"
           "  --fullscreen        start in desktop fullscreen (F11 or Alt+Enter switches)\n"
           "  --record FILE       write a replay of the session to FILE\n"
           "  --replay FILE       play the replay FILE back (with --headless or --offscreen:\n"
           "                      check it; exit 0 when it plays as recorded, 3 when not)\n"
           "  --help              show this text\n"
           "  --version           show the version\n";
}

std::string CommandLine::versionText() {
    return std::string("tavo2 ") + TAVO_VERSION + "\n";
}

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args,
                                              std::string& error) {
    CommandLine line;
    constexpr int kIntMax = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        // Every option with a value takes the next argument, unless that is another option:
        // no value starts with "--" (numbers carry one dash at most).
        auto value = [&](auto&& apply, const char* what) {
            // Tests only the start of the next argument, so "--gift-count -1" gets its value while
            // "--data-dir --headless" is reported as lacking one.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = option + " needs " + what;
                return false;
            }
            // Stepping i here makes the main loop skip the value, and lets the message below quote
            // it as args[i].
            if (!apply(args[++i])) {
                error = "bad value for " + option + ": \"" + args[i] + "\" (expected " + what + ")";
                return false;
            }
            return true;
        };
        auto text = [](std::string& out) {
            // The returned function writes straight into the field of `line` given to text(). An
            // empty argument is refused, because an empty field means that the option was not
            // given.
            return [&out](const std::string& v) {
                out = v;
                return !v.empty();
            };
        };
        bool ok = true;
        if (option == "--data-dir") {
            ok = value(text(line.dataDir), "a folder");
        } else if (option == "--assets") {
            ok = value(text(line.assetsDir), "a folder");
        } else if (option == "--seed") {
            ok = value(
                [&](const std::string& v) {
                    // Read into a plain long first, since line.seed is an optional and must stay
                    // unset when the text is bad.
                    long seed = 0;
                    if (!parseNumber(v, seed, std::numeric_limits<long>::min(),
                                     std::numeric_limits<long>::max()))
                        return false;
                    line.seed = seed;
                    return true;
                },
                "a whole number");
        } else if (option == "--offscreen") {
            line.offscreen = true;
        } else if (option == "--headless") {
            line.headless = true;
        } else if (option == "--frames") {
            ok = value(
                [&](const std::string& v) {
                    // The minimum of 1 keeps 0 free to mean "no limit". A negative number fails
                    // already in the reading, as the type is unsigned.
                    return parseNumber<std::uint64_t>(v, line.frames, 1,
                                                      std::numeric_limits<std::uint64_t>::max());
                },
                "a positive number");
        } else if (option == "--screenshot") {
            ok = value(text(line.screenshot), "a file name");
        } else if (option == "--loading-ms") {
            ok = value(
                [&](const std::string& v) { return parseNumber(v, line.loadingMs, 0, kIntMax); },
                "milliseconds, 0 or more");
        } else if (option == "--gift-count") {
            ok = value(
                [&](const std::string& v) { return parseNumber(v, line.giftCount, -1, kIntMax); },
                "-1 or more");
        } else if (option == "--level") {
            ok = value([&](const std::string& v) { return parseNumber(v, line.level, 1, 70); },
                       "a level from 1 to 70");
        } else if (option == "--levels") {
            ok = value(text(line.levelsDir), "a built level pack's folder");
        } else if (option == "--window") {
            ok = value(
                [&](const std::string& v) {
                    // Splits at the first "x": "720x1280" gives 720 and 1280. In "720x" the height
                    // is empty and in "720x1280x2" it is "1280x2", so both are refused.
                    auto cross = v.find('x');
                    return cross != std::string::npos &&
                           parseNumber(v.substr(0, cross), line.windowWidth,
                                       WindowSettings::kMinSide, WindowSettings::kMaxSide) &&
                           parseNumber(v.substr(cross + 1), line.windowHeight,
                                       WindowSettings::kMinSide, WindowSettings::kMaxSide);
                },
                "a size such as 720x1280");
        } else if (option == "--record") {
            ok = value(text(line.record), "a file name");
        } else if (option == "--replay") {
            ok = value(text(line.replay), "a file name");
        } else if (option == "--fullscreen") {
            line.fullscreen = true;
        } else if (option == "--help" || option == "-h") {
            // Only noted, and the walk goes on: a bad option or combination elsewhere on the line
            // still gives an error instead of the help.
            line.help = true;
        } else if (option == "--version") {
            line.version = true;
        } else {
            error = "unknown option \"" + option + "\"";
            ok = false;
        }
        if (!ok) return std::nullopt;
    }
    if (line.offscreen && line.headless) {
        error = "--offscreen and --headless exclude each other";
        return std::nullopt;
    }
    // The width alone stands for --window, which sets both sides or fails.
    if ((line.windowWidth || line.fullscreen) && (line.offscreen || line.headless)) {
        error = "--window and --fullscreen need a window (not --offscreen or --headless)";
        return std::nullopt;
    }
    // line.seed is tested for being set, not for its value, so "--seed 0" is refused here too. A
    // level of 0 can only mean that --level was not given.
    if (!line.replay.empty() && (!line.record.empty() || line.level || line.seed)) {
        error =
            "--replay takes its seed, level and start from the replay (not --record, --seed "
            "or --level)";
        return std::nullopt;
    }
    // A replay's start and fingerprint are those of the built-in levels only.
    if (!line.levelsDir.empty() && (!line.replay.empty() || !line.record.empty())) {
        error = "--record and --replay play the game's own levels (not --levels)";
        return std::nullopt;
    }
    // Zero frames means that --frames was not given, so there would be no last frame to write.
    if (!line.screenshot.empty() && (line.frames == 0 || line.headless)) {
        error = "--screenshot needs --frames and a drawing view (not --headless)";
        return std::nullopt;
    }
    return line;
}
