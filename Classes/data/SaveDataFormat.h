#pragma once

#include <string>

#include <rapidjson/document.h>

#include "data/LevelResults.h"

/// The six save documents: their file names, their defaults and what a loaded one must hold.
/// Documents 0 to 4 are the results of fifteen levels each; document 5 holds the settings.
class SaveDataFormat {
  public:
    static constexpr int kDocumentCount = 6;
    static constexpr int kSettingsDocument = 5;
    static constexpr int kLevelsPerGroup = 15;
    /// Levels 0 to kLevelCount - 1 have a results entry.
    static constexpr int kLevelCount = kLevelsPerGroup * kSettingsDocument;
    static_assert(kLevelCount >= LevelResults::kLevelCount, "every level has a results entry");
    /// The result panel awards one to three stars.
    static constexpr int kMaxStars = 3;

    /// "season<index>.b".
    static std::string fileName(int index);
    /// Replaces `document` by the default of document `index`: fifteen {"st":0,"sc":0}
    /// entries, or the settings with no coins, level 0 and both switches on.
    static void makeDefault(int index, rapidjson::Document& document);
    /// What makes a parsed document `index` unusable, or "" when every member is there with
    /// its type and range.
    static std::string check(int index, const rapidjson::Value& document);

    /// Whether `level` has a results entry.
    static bool isLevel(int level) { return level >= 0 && level < kLevelCount; }
    /// Whether `stars` can be stored for a level.
    static bool isStars(int stars) { return stars >= 0 && stars <= kMaxStars; }

  private:
    /// What is wrong with a results document, or "".
    static std::string checkResults(const rapidjson::Value& document);
    /// What is wrong with the settings document, or "".
    static std::string checkSettings(const rapidjson::Value& document);
};
