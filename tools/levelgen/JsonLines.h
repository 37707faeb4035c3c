#pragma once

#include <map>
#include <string>

#include <rapidjson/document.h>

namespace levels {

/// A JSON source file parsed with the line of every value kept, so that a fault found in the
/// data can name the line a person has to change.
class JsonLines {
  public:
    /// Parses `text` into `document`. Returns "" or what is wrong, starting "line N: ".
    std::string parse(const std::string& text, rapidjson::Document& document);
    /// The line (from 1) where the value at `pointer` starts, written as a JSON pointer
    /// ("/paths/0/segments/2"); a value not found gives the line of its nearest parent.
    int line(const std::string& pointer) const;

  private:
    std::map<std::string, int> _lines;
};

}  // namespace levels
