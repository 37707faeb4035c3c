/*
 * Keeps four 32-bit key parts in process-wide state, with a bit mask of the parts given so far, so
 * that a part set to zero still counts as set.
 */
#include "engine/render/TextureKey.h"

namespace engine {
namespace {
std::array<std::uint32_t, 4> key{};
unsigned setParts = 0;  // one bit per part
}  // namespace

void TextureKey::setKeyPart(int index, std::uint32_t value) {
    if (index < 0 || index > 3) return;
    key[static_cast<std::size_t>(index)] = value;
    setParts |= 1u << index;
}

void TextureKey::setKey(std::uint32_t part0, std::uint32_t part1, std::uint32_t part2,
                        std::uint32_t part3) {
    setKeyPart(0, part0);
    setKeyPart(1, part1);
    setKeyPart(2, part2);
    setKeyPart(3, part3);
}

const std::array<std::uint32_t, 4>& TextureKey::getKey() {
    return key;
}

bool TextureKey::isSet() {
    // Parts 0, 1 and 3 alone give 0xb, so the answer is still false.
    return setParts == 0xf;
}

}  // namespace engine
