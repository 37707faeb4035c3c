#pragma once

#include <pugixml.hpp>

#include <filesystem>
#include <optional>
#include <string>

/// An XML property list read for checking: its root dictionary and typed look-ups.
class PlistDocument {
  public:
    /// Reads `file`; `root()` is empty when it is not a property list with a dictionary.
    explicit PlistDocument(const std::filesystem::path& file);

    /// The root `<dict>`.
    pugi::xml_node root() const { return _root; }
    /// The value element that follows `<key>name</key>` in `dict`, or an empty node.
    static pugi::xml_node value(pugi::xml_node dict, const std::string& name);
    /// `{a,b}` parsed from a string value.
    static std::optional<std::pair<int, int>> pair(pugi::xml_node string);
    /// A rectangle of a sheet: top-left corner (y down) and size.
    struct Rect {
        int x, y, w, h;
    };
    /// `{{x,y},{w,h}}` parsed from a string value.
    static std::optional<Rect> rect(pugi::xml_node string);

  private:
    pugi::xml_document _doc;
    pugi::xml_node _root;
};
