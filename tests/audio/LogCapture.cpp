/*
 * Replaces the process-wide log sink with one that stores lines in this object, until destruction
 * puts an empty sink there.
 */
#include "audio/LogCapture.h"

#include <algorithm>

LogCapture::LogCapture() {
    engine::Log::setSink(
        [this](engine::LogLevel level, const std::string& tag, const std::string& text) {
            _lines.push_back({level, tag, text});
        });
}

LogCapture::~LogCapture() {
    // The earlier sink is not remembered, so captures cannot be nested.
    engine::Log::setSink({});
}

std::size_t LogCapture::countContaining(const std::string& text) const {
    return static_cast<std::size_t>(
        std::count_if(_lines.begin(), _lines.end(),
                      [&](const Line& line) { return line.text.find(text) != std::string::npos; }));
}
