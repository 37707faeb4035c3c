/*
 * Turns the command line into an AutoplayOptions in one pass over the words. Each option except
 * --help takes the following word, which is checked for form and range before the next is read.
 * Combinations are judged after the last word, so options may come in any order, and a repeated
 * option replaces its earlier value. A failure gives an empty result and a message in error.
 */
#include "AutoplayOptions.h"

#include <charconv>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "data/LevelResults.h"

namespace {

constexpr int kLevels = LevelResults::kLevelCount;

// The whole text must be one number within min and max: "12x", an empty text and a number too
// large for T are refused. Nothing is skipped, so a leading space or plus sign fails too. On
// failure `out` keeps its old value.
template <class T>
bool parseNumber(const std::string& text, T& out, T min, T max) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max)
        return false;
    out = value;
    return true;
}

// "A-B" or "A", levels 1 to 70 with A <= B.
bool parseLevels(const std::string& text, int& first, int& last) {
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos) {
        if (!parseNumber(text, first, 1, kLevels)) return false;
        last = first;
        return true;
    }
    // The left half is parsed first because it becomes the lower bound of the right one: "3-9"
    // passes, "9-3" does not. A missing half, as in "5-", is an empty text and fails. `first` may
    // have changed by then, which does no harm because parse drops the options on failure.
    return parseNumber(text.substr(0, dash), first, 1, kLevels) &&
           parseNumber(text.substr(dash + 1), last, first, kLevels);
}

// "strong", "weak", "human" or a comma-separated list of them.
bool parseSkills(const std::string& text, std::vector<Skill>& skills) {
    // The list given replaces the default skill instead of adding to it.
    skills.clear();
    std::size_t from = 0;
    // Equality is allowed so that an empty piece after a final comma is looked up like any other
    // name. For "strong,weak", `from` goes 0, 7, 12 and passes the length of 11, which ends the
    // loop.
    while (from <= text.size()) {
        std::size_t comma = text.find(',', from);
        if (comma == std::string::npos) comma = text.size();
        auto skill = Skill::named(text.substr(from, comma - from));
        if (!skill) return false;
        skills.push_back(*skill);
        from = comma + 1;
    }
    return !skills.empty();
}

}  // namespace

std::string AutoplayOptions::usage() {
    return "Usage: autoplay --assets DIR [options]\n"
           "Plays levels headless through the real game and reports, per level played: won or\n"
           "lost, stars, score and frames.\n"
           "  --assets DIR        the asset root, the folder holding \"res\" (required)\n"
           "  --level N           play level N (1 to 70; default 1)\n"
           "  --levels A-B        play levels A to B\n"
           "  --seed S            the first seed of lrand48 (default 1)\n"
           "  --seeds K           play K seeds, S to S + K - 1 (default 1)\n"
           "  --skill LIST        strong, weak, human, or several with commas (default strong)\n"
           "  --frames N          give a level up after N frames (default 216000, an hour)\n"
           "  --jobs N            play in N processes side by side (default 1)\n"
           "  --table FILE        write the balance table (win rates per level) as Markdown\n"
           "  --record DIR        write every game as a replay into DIR (tavo2 --replay plays\n"
           "                      it back)\n"
           "  --pack DIR          play the level pack built in DIR (levelgen --pack) in place\n"
           "                      of the 70 levels; --levels then counts its levels\n"
           "  --help              show this text\n";
}

namespace {

// Takes the value of `option` into `options`: nothing for an unknown option, else whether the
// value is good.
std::optional<bool> takeValue(const std::string& option, const std::string& value,
                              AutoplayOptions& options) {
    constexpr int kIntMax = std::numeric_limits<int>::max();
    const std::pair<const char*, std::string*> texts[] = {{"--assets", &options.assetsDir},
                                                          {"--record", &options.record},
                                                          {"--pack", &options.packDir},
                                                          {"--table", &options.table}};
    for (const auto& [name, text] : texts) {
        if (option != name) continue;
        *text = value;
        // An empty text is a bad value, since an empty field stands for an option not given.
        return !value.empty();
    }
    // Both spellings share one parser, so each takes a single level or a range.
    if (option == "--level" || option == "--levels")
        return parseLevels(value, options.firstLevel, options.lastLevel);
    // Half the range of long leaves room to count up from S through the at most 10000 seeds
    // without overflow.
    if (option == "--seed")
        return parseNumber(value, options.firstSeed, 0L, std::numeric_limits<long>::max() / 2);
    if (option == "--seeds") return parseNumber(value, options.seeds, 1, 10000);
    if (option == "--skill") return parseSkills(value, options.skills);
    if (option == "--frames") return parseNumber(value, options.frameLimit, 1, kIntMax);
    if (option == "--jobs") return parseNumber(value, options.jobs, 1, 256);
    // Differs from false, so that parse can tell an unknown option from a bad value.
    return std::nullopt;
}

// What the options ask for together that cannot be done; empty when they can.
std::string conflicts(const AutoplayOptions& options) {
    // A request for help needs no asset folder.
    if (!options.help && options.assetsDir.empty()) return "--assets DIR is required";
    // tavo2 plays replays of its own levels only.
    if (!options.record.empty() && !options.packDir.empty())
        return "--record writes games of the game's own levels (not --pack)";
    return "";
}

}  // namespace

std::optional<AutoplayOptions> AutoplayOptions::parse(const std::vector<std::string>& args,
                                                      std::string& error) {
    AutoplayOptions options;
    // Dereferenced without a check, so "strong" must remain a name that Skill::named knows.
    options.skills = {*Skill::named("strong")};
    options.frameLimit = kDefaultFrameLimit;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option == "--help") {
            options.help = true;
            continue;
        }
        // The last word has no value after it. takeValue is not asked here, so the message for a
        // word starting with "--" covers both a missing value and an unknown option.
        if (i + 1 >= args.size()) {
            error = option.rfind("--", 0) == 0 ? option + " needs a value or is unknown"
                                               : "unexpected argument \"" + option + "\"";
            return std::nullopt;
        }
        // The next word is the value whatever it looks like: "--table --help" names a file
        // "--help".
        const std::string& value = args[++i];
        const std::optional<bool> ok = takeValue(option, value, options);
        // Two layers: an empty optional means the option is unknown, and the bool inside tells
        // whether its value was good.
        if (!ok) {
            error = "unknown option " + option;
            return std::nullopt;
        }
        if (!*ok) {
            error = "bad value for " + option + ": \"" + value + "\"";
            return std::nullopt;
        }
    }
    // Also leaves `error` empty on success, whatever the caller passed in.
    error = conflicts(options);
    if (!error.empty()) return std::nullopt;
    return options;
}
