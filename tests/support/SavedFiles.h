#pragma once

#include <rapidjson/document.h>

#include <string>

#include "support/TempFolder.h"

/// The save files as the game left them in a folder, read back as a new process would.
class SavedFiles {
  public:
    explicit SavedFiles(const TempFolder& folder) : _folder(folder) {}

    /// Whether "season`index`.b" has been written.
    bool has(int index) const;
    /// Stars and score of `level` (from 0) in its results file; -1 each when the file or the
    /// entry is missing.
    int stars(int level) const;
    int score(int level) const;
    /// The settings' "best_level" and "current_level"; -1 when missing.
    int bestLevel() const;
    int currentLevel() const;
    /// The coin balance, decoded; -1 when missing.
    int coins() const;

  private:
    /// "season`index`.b" parsed; a null document when missing or unreadable.
    rapidjson::Document read(int index) const;
    /// Member `name` of the entry of `level`, or -1.
    int entry(int level, const char* name) const;
    /// Integer member `name` of the settings, or -1.
    int setting(const char* name) const;

    const TempFolder& _folder;
};
