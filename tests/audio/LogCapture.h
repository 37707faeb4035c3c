#pragma once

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

    /// Starts capturing.
    LogCapture();
    /// Gives the lines back to stderr.
    ~LogCapture();
    /// Not copyable: it owns what it set up.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// The lines so far, oldest first.
    const std::vector<Line>& lines() const { return _lines; }
    /// How many lines contain `text`.
    std::size_t countContaining(const std::string& text) const;

  private:
    std::vector<Line> _lines;
};
