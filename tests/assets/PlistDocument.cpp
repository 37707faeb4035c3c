/*
 * Looks up values in a property list through pugixml and parses its brace strings with sscanf. An
 * empty node passes through each look-up and comes out as an empty node or nullopt, so calls can
 * be chained and only the end result tested.
 */
#include "PlistDocument.h"

#include <cstdio>
#include <cstring>

PlistDocument::PlistDocument(const std::filesystem::path& file) {
    // The root is a handle into `_doc`, so nodes are usable only while this object lives.
    if (_doc.load_file(file.c_str())) _root = _doc.child("plist").child("dict");
}

pugi::xml_node PlistDocument::value(pugi::xml_node dict, const std::string& name) {
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        // Key and value are siblings in a dictionary; the first matching key wins.
        if (name == key.child_value()) return key.next_sibling();
    }
    return {};
}

std::optional<std::pair<int, int>> PlistDocument::pair(pugi::xml_node string) {
    if (std::strcmp(string.name(), "string") != 0) return std::nullopt;
    int a = 0, b = 0;
    char end = 0;
    // The last %c proves the closing brace: `{12,34}` converts 3 items, `{12,34` only 2.
    if (std::sscanf(string.child_value(), "{%d,%d%c", &a, &b, &end) != 3 || end != '}') {
        return std::nullopt;
    }
    return std::make_pair(a, b);
}

std::optional<PlistDocument::Rect> PlistDocument::rect(pugi::xml_node string) {
    if (std::strcmp(string.name(), "string") != 0) return std::nullopt;
    Rect r{};
    char end = 0;
    if (std::sscanf(string.child_value(), "{{%d,%d},{%d,%d}%c", &r.x, &r.y, &r.w, &r.h, &end) !=
            5 ||
        end != '}') {
        return std::nullopt;
    }
    return r;
}
