/*
 * Encodes and decodes data text with Base64 plus a character swap, splits text into pieces and
 * fills numbers into names.
 */
#include "data/StringUtil.h"

#include <cstdio>
#include <utility>

#include "engine/base/Base64.h"

void StringUtil::exchangeCharacters(std::string& text) {
    std::size_t n = text.size();
    // Below 4 characters the unsigned n / 2 - 2 would wrap round to a huge count.
    if (n <= 4) return;
    // With n = 12 this swaps 0 with 8, 1 with 7, 2 with 6 and 3 with 5.
    for (std::size_t j = 0; j < n / 2 - 2; ++j)
        std::swap(text[j], text[n - 4 - j]);
}

std::string StringUtil::encodeData(std::string_view text) {
    std::string encoded = engine::Base64::encode(text);
    exchangeCharacters(encoded);
    return encoded;
}

std::string StringUtil::decodeData(std::string text) {
    exchangeCharacters(text);
    return engine::Base64::decode(text).value_or("");
}

std::vector<std::string> StringUtil::split(std::string_view text, std::string_view delimiter) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t found = text.find(delimiter, start);
         found != std::string_view::npos && found > start; found = text.find(delimiter, start)) {
        pieces.emplace_back(text.substr(start, found - start));
        // "a,,b" gives "a", then ",b" as the last piece.
        start = found + 1;
    }
    if (start < text.size()) pieces.emplace_back(text.substr(start));
    return pieces;
}

std::string StringUtil::numbered(const char* pattern, int number) {
    char name[128];
    std::snprintf(name, sizeof name, pattern, number);
    return name;
}
