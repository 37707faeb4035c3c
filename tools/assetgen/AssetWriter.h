#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class Canvas;
class ContactSheet;

/// Where the recipes put what they make: files under the tree's "res" folder (when a tree
/// is being written) and pictures on the contact sheet (when one is being drawn).
class AssetWriter {
  public:
    /// `resFolder` empty: no files are written. `sheet` null: no contact sheet.
    AssetWriter(std::optional<std::filesystem::path> resFolder, ContactSheet* sheet)
        : _resFolder(std::move(resFolder)), _sheet(sheet) {}

    /// Writes `canvas` as `name`, a PNG or, for a name ending in ".jpg", a JPEG.
    void picture(const std::string& name, const Canvas& canvas);
    /// Writes `content` as the file `name`.
    void text(const std::string& name, const std::string& content);
    /// Writes `content` as the file `name`.
    void bytes(const std::string& name, const std::vector<unsigned char>& content);
    /// Whether files are written at all (sound recipes skip their work when not).
    bool writesFiles() const { return _resFolder.has_value(); }
    /// How many files have been written.
    int fileCount() const { return _fileCount; }

  private:
    std::optional<std::filesystem::path> _resFolder;
    ContactSheet* _sheet;
    int _fileCount = 0;
};
