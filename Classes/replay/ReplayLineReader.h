#pragma once

#include <optional>
#include <string_view>

#include <rapidjson/document.h>

#include "replay/ReplayFormat.h"

/// Reads a replay file line by line and refuses it at the first line that is not what the
/// format allows: a line that is not a JSON object, a field missing or of the wrong type, a
/// value out of its range, frames that go backwards, lines after the end or no end at all.
class ReplayLineReader {
  public:
    /// What `ReplayFormat::read` does.
    static std::optional<Replay> read(std::string_view text, ReplayFormat::Fault& fault);

  private:
    explicit ReplayLineReader(ReplayFormat::Fault& fault) : _fault(fault) {}

    bool readLine(std::string_view line);
    bool readHeader(const rapidjson::Value& line);
    bool readStart(const rapidjson::Value& start);
    bool readBody(const rapidjson::Value& line);
    bool readInput(const rapidjson::Value& line, ReplayEvent& event);
    bool readTouch(const rapidjson::Value& line, engine::ViewInput& input);
    bool readOutcome(const rapidjson::Value& line, std::uint64_t frame);
    bool readEnd(const rapidjson::Value& line, std::uint64_t frame);
    bool readHost(const rapidjson::Value& line, ReplayEvent& event);

    /// Stores `reason` for the line being read; always false.
    bool refuse(std::string reason);
    bool intField(const rapidjson::Value& object, const char* name, long long min, long long max,
                  long long& out);
    bool boolField(const rapidjson::Value& object, const char* name, bool& out);
    bool pointField(const rapidjson::Value& object, const char* name, double limit,
                    engine::Vec2& out);
    bool levelList(const rapidjson::Value& start, const char* name, int max, std::vector<int>& out);
    bool hintNames(const rapidjson::Value& start, std::vector<std::string>& out);

    ReplayFormat::Fault& _fault;
    Replay _replay;
    std::size_t _line = 0;
    std::uint64_t _lastFrame = 0;
    bool _ended = false;
};
