#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Standard Base64 ("A"-"Z", "a"-"z", "0"-"9", "+", "/", "=" padding, no line breaks).
class Base64 {
  public:
    /// The Base64 text of `bytes`, padded to a multiple of four characters.
    static std::string encode(std::string_view bytes);

    /// The bytes of `text`. Characters outside the alphabet are skipped, decoding stops at the
    /// first "=", and bits left over that do not fill a byte are dropped. Returns nothing when a
    /// single character is left over before the "=", which no encoder can produce.
    static std::optional<std::string> decode(std::string_view text);
};

}  // namespace engine
