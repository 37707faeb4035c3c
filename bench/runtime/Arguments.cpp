/*
 * Stores the command line as raw text by option name and converts a value only when a caller asks
 * for it as a number. The constructor stops at the first malformed pair, while bad numbers come to
 * light later, so a program reads all its options first and checks error() afterwards. The
 * earliest problem is the one kept.
 */
#include "Arguments.h"

#include <charconv>

Arguments::Arguments(int argc, char** argv) {
    for (int i = 1; i < argc; i += 2) {
        const std::string name = argv[i];
        // Three characters is the shortest argument that leaves a name after the dashes, so a bare
        // "--" is refused.
        if (name.size() < 3 || name.compare(0, 2, "--") != 0) {
            _error = "unexpected argument \"" + name + "\"";
            return;
        }
        if (i + 1 >= argc) {
            _error = name + " needs a value";
            return;
        }
        _values[name.substr(2)] = argv[i + 1];
    }
}

std::string Arguments::text(const std::string& name, const std::string& fallback) const {
    auto found = _values.find(name);
    return found == _values.end() ? fallback : found->second;
}

std::optional<long> Arguments::parse(const std::string& name, const std::string& text, long min) {
    long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end check refuses "12x"; ec
    // refuses empty text and overflow.
    if (ec == std::errc() && end == text.data() + text.size() && value >= min) return value;
    if (_error.empty())
        _error = "bad value for --" + name + ": \"" + text + "\" (whole numbers, at least " +
                 std::to_string(min) + ")";
    return std::nullopt;
}

long Arguments::number(const std::string& name, long fallback, long min) {
    auto found = _values.find(name);
    if (found == _values.end()) return fallback;
    return parse(name, found->second, min).value_or(fallback);
}

std::vector<long> Arguments::numbers(const std::string& name, const std::vector<long>& fallback,
                                     long min) {
    auto found = _values.find(name);
    if (found == _values.end()) return fallback;
    std::vector<long> values;
    std::size_t from = 0;
    // The "<=" gives a trailing comma its empty last piece: "70," leaves from at 3, the size, and
    // parsing "" rejects the whole list.
    while (from <= found->second.size()) {
        std::size_t comma = found->second.find(',', from);
        if (comma == std::string::npos) comma = found->second.size();
        std::optional<long> value = parse(name, found->second.substr(from, comma - from), min);
        if (!value) return fallback;
        values.push_back(*value);
        from = comma + 1;
    }
    return values;
}
