#pragma once

#include <string>
#include <string_view>

/// Writes the text of an XML property list, indented, one element a line.
class PlistWriter {
  public:
    /// A document holding only the XML declaration and the opening `<plist>`.
    PlistWriter();

    /// Opens a dictionary (as the root, an array element or the value of the last key).
    void beginDict();
    /// Closes the innermost dictionary.
    void endDict();
    /// The next key of the open dictionary.
    void key(std::string_view name);
    /// A string value.
    void string(std::string_view value);
    /// An integer value.
    void integer(long long value);
    /// A real value, written with up to 6 significant digits.
    void real(double value);
    /// `key` followed by a real value.
    void entry(std::string_view name, double value);
    /// `key` followed by a string value.
    void entry(std::string_view name, std::string_view value);
    /// The finished document (every dictionary must be closed).
    std::string finish();

  private:
    void line(std::string_view text);

    std::string _text;
    int _depth = 0;
};
