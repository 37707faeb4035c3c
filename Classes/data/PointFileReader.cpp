#include "data/PointFileReader.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "data/StringUtil.h"

namespace {

// A decimal number at the start of `text` after white space, as the C library reads it,
// but independent of the locale. Trailing characters are ignored.
std::optional<double> readNumber(std::string_view text) {
    std::size_t start = text.find_first_not_of(" \t\n\v\f\r");
    if (start == std::string_view::npos) return std::nullopt;
    if (text[start] == '+' && start + 1 < text.size() && text[start + 1] != '-') ++start;
    double value = 0;
#ifdef __EMSCRIPTEN__
    // The browser's C++ library has no floating-point from_chars. Its C library knows no
    // locale but "C", so strtod reads the same decimals once it is shown only the characters
    // a decimal may hold (no hexadecimal, no words).
    const std::string decimal(
        text.substr(start, text.find_first_not_of("0123456789+-.eE", start) - start));
    char* end = nullptr;
    value = std::strtod(decimal.c_str(), &end);
    const std::errc error = end == decimal.c_str() ? std::errc::invalid_argument : std::errc();
#else
    auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), value);
#endif
    if (error != std::errc() || !std::isfinite(value) ||
        std::fabs(value) > PointFileReader::kCoordinateLimit) {
        return std::nullopt;
    }
    return value;
}

std::optional<engine::Vec2> readPointLine(const std::string& line) {
    std::vector<std::string> fields = StringUtil::split(line, "\t");
    if (fields.size() < 2) return std::nullopt;
    std::optional<double> x = readNumber(fields[0]);
    std::optional<double> y = readNumber(fields[1]);
    if (!x || !y) return std::nullopt;
    return engine::Vec2(static_cast<float>(*x), static_cast<float>(*y));
}

}  // namespace

void PointFileReader::addRun(std::vector<engine::Vec2>& points, bool alongX, double target) {
    engine::Vec2 point = points.back();
    float& moving = alongX ? point.x : point.y;
    // The coordinate is a float compared with a double target, stepped by exactly 1, in one
    // direction only: a run may overshoot a fractional target by less than one unit, as the
    // path files expect.
    if (moving < target) {
        while (moving < target) {
            moving += 1.0f;
            points.push_back(point);
        }
    } else {
        while (moving > target) {
            moving -= 1.0f;
            points.push_back(point);
        }
    }
}

PointFileReader::Result PointFileReader::read(std::string_view text) {
    Result result;
    std::vector<std::string> lines = StringUtil::split(text, "\r\n");
    // Every line after the first starts with the "\n" the splitter leaves, so the kind of a
    // line is told by its second character.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        char kind = line.size() >= 2 ? line[1] : '\0';
        bool isRun = kind == 'x' || kind == 'y';
        if (isRun && !result.points.empty()) {
            if (std::optional<double> target = readNumber(std::string_view(line).substr(2))) {
                addRun(result.points, kind == 'x', *target);
            } else {
                ++result.skippedLines;
            }
        } else if (std::optional<engine::Vec2> point = isRun ? std::nullopt : readPointLine(line)) {
            result.points.push_back(*point);
        } else if (i == 0) {
            result.fault = "the first line is not a point";
            return result;
        } else {
            ++result.skippedLines;
        }
        if (result.points.size() > kMaxPoints) {
            result.fault = "more than " + std::to_string(kMaxPoints) + " points";
            return result;
        }
    }
    if (result.points.size() < kMinPoints) {
        result.fault = "fewer than " + std::to_string(kMinPoints) + " points";
    }
    return result;
}
