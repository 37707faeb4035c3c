#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/base/Log.h"

/// Collects the engine's log lines while it lives, instead of printing them.
class LogCapture {
  public:
    /// One captured line.
    struct Line {
        engine::LogLevel level;
        std::string tag;
        std::string text;
    };

    LogCapture() {
        engine::Log::setSink(
            [this](engine::LogLevel level, const std::string& tag, const std::string& text) {
                _lines.push_back({level, tag, text});
            });
    }
    /// Gives the lines back to stderr.
    ~LogCapture() { engine::Log::setSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// The lines so far, oldest first.
    const std::vector<Line>& lines() const { return _lines; }
    /// Forgets the lines so far.
    void clear() { _lines.clear(); }
    /// How many lines contain `text`.
    std::size_t countContaining(const std::string& text) const {
        return static_cast<std::size_t>(std::count_if(_lines.begin(), _lines.end(), [&](auto& l) {
            return l.text.find(text) != std::string::npos;
        }));
    }
    /// Whether a line at `level` or above contains every one of `parts`.
    bool has(engine::LogLevel level, std::initializer_list<std::string> parts) const {
        return std::any_of(_lines.begin(), _lines.end(), [&](const Line& line) {
            return line.level >= level &&
                   std::all_of(parts.begin(), parts.end(), [&](const std::string& part) {
                       return line.text.find(part) != std::string::npos;
                   });
        });
    }

  private:
    std::vector<Line> _lines;
};
