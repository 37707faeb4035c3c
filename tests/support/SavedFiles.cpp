/*
 * Answers questions about saved progress by parsing the files anew on every call, so a result
 * shows what is on disk and not what the running game holds in memory. Level queries go through
 * `entry`, which picks a results file and a slot in it; the other integers come from the settings
 * file. Whatever fails on the way to a number, from a missing file to a member of the wrong type,
 * ends as -1.
 */
#include "support/SavedFiles.h"

#include <charconv>

#include "data/StringUtil.h"

namespace {

constexpr int kSettings = 5;
// Level 37 is in file 37 / 15 = 2, at index 37 % 15 = 7.
constexpr int kLevelsPerFile = 15;

std::string fileName(int index) {
    return "season" + std::to_string(index) + ".b";
}

}  // namespace

bool SavedFiles::has(int index) const {
    return _folder.exists(fileName(index));
}

rapidjson::Document SavedFiles::read(int index) const {
    rapidjson::Document document;
    const std::string text = _folder.read(fileName(index));
    // A missing file reads as "", so it ends as null just like malformed JSON, and the callers'
    // IsArray and IsObject checks then fail.
    if (text.empty() || document.Parse(text.c_str()).HasParseError()) document.SetNull();
    return document;
}

int SavedFiles::entry(int level, const char* name) const {
    const rapidjson::Document results = read(level / kLevelsPerFile);
    const auto at = static_cast<rapidjson::SizeType>(level % kLevelsPerFile);
    // Level -1 gives index -1, which as an unsigned number exceeds the array's size and so yields
    // -1 too.
    if (!results.IsArray() || results.Size() <= at || !results[at].IsObject()) return -1;
    const rapidjson::Value& item = results[at];
    return item.HasMember(name) && item[name].IsInt() ? item[name].GetInt() : -1;
}

int SavedFiles::setting(const char* name) const {
    const rapidjson::Document settings = read(kSettings);
    if (!settings.IsObject() || !settings.HasMember(name) || !settings[name].IsInt()) return -1;
    return settings[name].GetInt();
}

int SavedFiles::stars(int level) const {
    return entry(level, "st");
}

int SavedFiles::score(int level) const {
    return entry(level, "sc");
}

int SavedFiles::bestLevel() const {
    return setting("best_level");
}

int SavedFiles::currentLevel() const {
    return setting("current_level");
}

int SavedFiles::coins() const {
    // The balance is stored as an encoded string, so `setting`, which accepts integers only, would
    // give -1 for it.
    const rapidjson::Document settings = read(kSettings);
    if (!settings.IsObject() || !settings.HasMember("coins") || !settings["coins"].IsString())
        return -1;
    const std::string digits = StringUtil::decodeData(settings["coins"].GetString());
    int value = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be a number: "12x" stops early and gives -1, as does an empty text.
    return error == std::errc() && end == digits.data() + digits.size() ? value : -1;
}
