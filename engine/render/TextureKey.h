#pragma once

#include <array>
#include <cstdint>

namespace engine {

/// The 128-bit key of encrypted compressed textures, in four 32-bit parts. The game sets it
/// before the first texture loads; our pictures are plain PNG / JPG, so it only waits where a
/// decrypting loader would read it.
class TextureKey {
  public:
    /// Sets part `index` (0..3) of the key; other indices are ignored.
    static void setKeyPart(int index, std::uint32_t value);
    /// Sets all four parts, part 0 first.
    static void setKey(std::uint32_t part0, std::uint32_t part1, std::uint32_t part2,
                       std::uint32_t part3);
    /// The four parts, part 0 first (zero until set).
    static const std::array<std::uint32_t, 4>& getKey();
    /// Whether every part has been set.
    static bool isSet();
};

}  // namespace engine
