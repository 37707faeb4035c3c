/*
 * Gathers the engine's log in `lines` through a sink set by the constructor and taken off by the
 * destructor, for `has` to search.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/base/Log.h"

/// Collects the log lines written while it exists.
class LogCapture {
  public:
    struct Line {
        engine::LogLevel level;
        std::string tag;
        std::string text;
    };

    LogCapture() {
        engine::Log::setSink(
            [this](engine::LogLevel level, const std::string& tag, const std::string& text) {
                lines.push_back({level, tag, text});
            });
    }
    // Leaves no sink at all, not the one set before, so a capture inside another ends both.
    ~LogCapture() { engine::Log::setSink({}); }
    // The sink holds `this`; a copy's destructor would cut off the original.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Whether a line at `level` or above contains every one of `parts`.
    bool has(engine::LogLevel level, std::initializer_list<std::string> parts) const {
        for (const Line& line : lines) {
            if (line.level < level) continue;
            bool all = true;
            // The parts may stand in any order but must share one line; with no parts, the level
            // alone decides.
            for (const std::string& part : parts)
                all = all && line.text.find(part) != std::string::npos;
            if (all) return true;
        }
        return false;
    }

    std::vector<Line> lines;
};
