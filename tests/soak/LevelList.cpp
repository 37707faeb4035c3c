/*
 * Turns a written list of levels into numbers, cutting it at the commas and each item at its first
 * dash, and gives up at the first bad item.
 */
#include "LevelList.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace {

constexpr int kFirstLevel = 1;
constexpr int kLastLevel = 70;

// A whole number from 1 to 70 and nothing else.
std::optional<int> levelNumber(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, fault] = std::from_chars(text.data(), end, value);
    // Signs, spaces and numbers too large for an int fail here; "1.5" stops at the dot, short of
    // the end. Leading zeros pass, so "07" is 7.
    if (text.empty() || fault != std::errc() || stop != end) return std::nullopt;
    if (value < kFirstLevel || value > kLastLevel) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::vector<int>> LevelList::parse(const std::string& text, std::string& error) {
    std::vector<int> levels;
    std::string_view rest = text;
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view item = rest.substr(0, comma);
        const std::size_t dash = item.find('-');
        const auto first = levelNumber(item.substr(0, dash));
        // Later dashes stay in the second half: "2-3-4" asks for "3-4" as a number and fails.
        const auto last =
            dash == std::string_view::npos ? first : levelNumber(item.substr(dash + 1));
        if (!first || !last || *last < *first) {
            error = "\"" + std::string(item) + "\" is not a level from 1 to 70 or a rising range";
            return std::nullopt;
        }
        for (int level = *first; level <= *last; ++level)
            levels.push_back(level);
        if (comma == std::string_view::npos) return levels;
        // After a final comma `rest` is empty, and the next round rejects that empty item.
        rest.remove_prefix(comma + 1);
    }
}

std::optional<std::vector<int>> LevelList::fromEnvironment(const std::string& fallback,
                                                           std::string& error) {
    const char* set = std::getenv("TAVO_SOAK_LEVELS");
    // A variable set to an empty text is not unset: it is parsed and rejected.
    return parse(set ? set : fallback, error);
}
