/*
 * Keeps the hint names in one static set for the whole process and mirrors it to a JSON file.
 * Questions and new names go through load, which reads the file at most once until reset;
 * markShown then adds a name and writes the whole set again. assumeShown fills the set in place of
 * the file, so later calls work on it unchanged.
 */
#include "play/HintBook.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "data/DataManager.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "play/HintCatalogue.h"

namespace {

constexpr const char* kTag = "hints";
constexpr const char* kShownKey = "shown";

// Empty when there is no writable folder; load and markShown then leave the disk alone.
std::string filePath() {
    const std::string& folder = engine::FileUtils::getInstance().getWritablePath();
    return folder.empty() ? "" : folder + HintBook::kFileName;
}

}  // namespace

HintBook::Names HintBook::_shown;
bool HintBook::_loaded = false;

bool HintBook::fromJson(const std::string& text, Names& names, std::string& why) {
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    if (document.HasParseError() || !document.IsObject()) {
        why = "not a JSON object";
        return false;
    }
    auto member = document.FindMember(kShownKey);
    if (member == document.MemberEnd() || !member->value.IsArray()) {
        why = "no list \"shown\"";
        return false;
    }
    // Collected apart, so a bad entry halfway leaves names as it was; load relies on this to keep
    // an empty set after a damaged file.
    Names read;
    for (const rapidjson::Value& name : member->value.GetArray()) {
        if (!name.IsString()) {
            why = "\"shown\" holds something that is not a name";
            return false;
        }
        read.emplace(name.GetString(), name.GetStringLength());
    }
    names = std::move(read);
    return true;
}

// The set is sorted, so equal sets give equal text: aim and swap become {"shown":["aim","swap"]}
// and a line end.
std::string HintBook::toJson(const Names& names) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key(kShownKey);
    writer.StartArray();
    for (const std::string& name : names)
        writer.String(name.c_str(), static_cast<rapidjson::SizeType>(name.size()));
    writer.EndArray();
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

void HintBook::load() {
    if (_loaded) return;
    // Set before reading, so a missing or damaged file is not tried, or logged, again at the next
    // question.
    _loaded = true;
    _shown.clear();
    const std::string path = filePath();
    if (path.empty()) return;
    engine::FileUtils::FileRead file = engine::FileUtils::readFile(path);
    if (file.status == engine::FileUtils::FileRead::Status::Missing) return;
    std::string why = file.error;
    if (file.status != engine::FileUtils::FileRead::Status::Read ||
        !fromJson(file.content, _shown, why))
        ENGINE_LOG_WARN(kTag, "the hints shown in %s cannot be read (%s): showing them again",
                        path.c_str(), why.c_str());
}

bool HintBook::isShown(std::string_view name) {
    load();
    return _shown.find(name) != _shown.end();
}

void HintBook::markShown(std::string_view name) {
    load();
    // A name already in the set ends here, without a write.
    if (!_shown.emplace(name).second) return;
    // A copy that plays without saving keeps the news in memory only.
    const std::string path = filePath();
    if (path.empty() || !DataManager::notSavingReason().empty()) return;
    if (!engine::FileUtils::getInstance().writeStringToFile(toJson(_shown), path))
        ENGINE_LOG_WARN(kTag, "cannot write the hints shown to %s", path.c_str());
}

const HintBook::Names& HintBook::shownNames() {
    load();
    return _shown;
}

void HintBook::assumeShown(const Names& names) {
    // Without this the next question would replace the set with the file's names.
    _loaded = true;
    _shown = names;
}

void HintBook::assumeAllShown() {
    Names names;
    for (HintId id : HintCatalogue::all())
        names.insert(HintCatalogue::name(id));
    assumeShown(names);
}

void HintBook::reset() {
    _shown.clear();
    _loaded = false;
}
