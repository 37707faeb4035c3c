/*
 * Defines the shape of the save documents: it names their files, builds default contents and
 * checks loaded ones. One index stands for the settings object, and any other is treated as a
 * group of level results, so building and checking branch on the same test. Checks return the
 * first fault as text, or an empty string. A member added to the defaults needs a matching check,
 * and a newly required one makes older saves fail.
 */
#include "data/SaveDataFormat.h"

#include "data/StringUtil.h"

namespace {

const rapidjson::Value* findMember(const rapidjson::Value& object, const char* name) {
    auto member = object.FindMember(name);
    return member == object.MemberEnd() ? nullptr : &member->value;
}

// Joins three tests in a safe order: present, an int, then the caller's own rule. A null from
// findMember therefore counts as a failed test.
bool isIntIn(const rapidjson::Value* value, bool (*allowed)(int)) {
    return value && value->IsInt() && allowed(value->GetInt());
}

bool isScore(int score) {
    return score >= 0;
}

}  // namespace

std::string SaveDataFormat::fileName(int index) {
    return "season" + std::to_string(index) + ".b";
}

void SaveDataFormat::makeDefault(int index, rapidjson::Document& document) {
    // Built apart and swapped in at the end, so `document` keeps its old contents until the new
    // ones are complete.
    rapidjson::Document fresh;
    auto& allocator = fresh.GetAllocator();
    if (index == kSettingsDocument) {
        fresh.SetObject();
        std::string coins = StringUtil::encodeData("0");
        // Passing the allocator makes a copy of the text, which is needed because `coins` is gone
        // at the end of this block. The member names are literals and can be referred to without
        // copying.
        fresh.AddMember("coins", rapidjson::Value(coins.c_str(), allocator), allocator);
        fresh.AddMember("current_level", 0, allocator);
        fresh.AddMember("best_level", 0, allocator);
        fresh.AddMember("sound", true, allocator);
        fresh.AddMember("music", true, allocator);
    } else {
        fresh.SetArray();
        // checkResults accepts exactly this many entries, so both must use the same constant.
        for (int i = 0; i < kLevelsPerGroup; ++i) {
            rapidjson::Value entry(rapidjson::kObjectType);
            entry.AddMember("st", 0, allocator);
            entry.AddMember("sc", 0, allocator);
            fresh.PushBack(entry, allocator);
        }
    }
    // Swapping documents exchanges their allocators too, so the new values stay with the memory
    // they live in and the old ones are freed with `fresh`.
    document.Swap(fresh);
}

std::string SaveDataFormat::check(int index, const rapidjson::Value& document) {
    return index == kSettingsDocument ? checkSettings(document) : checkResults(document);
}

std::string SaveDataFormat::checkResults(const rapidjson::Value& document) {
    // Size may be asked only of an array, so the type test comes first. A list that is one entry
    // short or long is refused as a whole.
    if (!document.IsArray() || document.Size() != kLevelsPerGroup) {
        return "is not a list of " + std::to_string(kLevelsPerGroup) + " levels";
    }
    for (rapidjson::SizeType i = 0; i < document.Size(); ++i) {
        const rapidjson::Value& entry = document[i];
        if (!entry.IsObject() || !isIntIn(findMember(entry, "st"), isStars) ||
            !isIntIn(findMember(entry, "sc"), isScore)) {
            return "entry " + std::to_string(i) + " has no usable \"st\" and \"sc\"";
        }
    }
    return "";
}

std::string SaveDataFormat::checkSettings(const rapidjson::Value& document) {
    if (!document.IsObject()) return "is not a JSON object";
    const rapidjson::Value* coins = findMember(document, "coins");
    // Only the type is tested: the number is kept as encoded text, and this check does not decode
    // it.
    if (!coins || !coins->IsString()) return "has no usable \"coins\"";
    for (const char* name : {"current_level", "best_level"}) {
        if (!isIntIn(findMember(document, name), isLevel)) {
            return std::string("has no usable \"") + name + "\"";
        }
    }
    for (const char* name : {"sound", "music"}) {
        // These must be JSON true or false; 0 or 1 is refused.
        const rapidjson::Value* value = findMember(document, name);
        if (!value || !value->IsBool()) return std::string("has no usable \"") + name + "\"";
    }
    return "";
}
