#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The game's text helpers: the light encoding of its data files and the line and field
/// splitter their readers use.
class StringUtil {
  public:
    /// Base64 of the bytes of `text`, followed by the character exchange.
    static std::string encodeData(std::string_view text);
    /// The character exchange undone, then Base64 decoded; "" when it cannot be decoded.
    static std::string decodeData(std::string text);
    /// The pieces of `text` before each `delimiter`. After a piece only one character is
    /// dropped, so a longer delimiter leaves the rest of it at the start of the next piece, and
    /// a delimiter at the start of what is left ends the splitting: that rest is the last piece.
    static std::vector<std::string> split(std::string_view text, std::string_view delimiter);
    /// `pattern` with its one "%d" replaced by `number`: the numbered asset names
    /// ("ball/%d.png").
    static std::string numbered(const char* pattern, int number);

  private:
    /// Swaps the characters at j and n - 4 - j for the first n / 2 - 2 positions; its own inverse.
    static void exchangeCharacters(std::string& text);
};
