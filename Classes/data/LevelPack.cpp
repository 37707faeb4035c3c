/*
 * Reads and validates a built pack's description, and switches the game over to that pack by
 * setting a shared name and level count, adding a search path and redirecting the progress folder.
 * Reading changes no shared state and reports trouble in the description's fault text. Installing
 * does not look at that text, so the caller has to check it between the two calls. The progress
 * folder's name is derived from the pack's name alone.
 */
#include "data/LevelPack.h"

#include <cstdint>
#include <cstdio>

#include <rapidjson/document.h>

#include "data/DataManager.h"
#include "engine/base/FileUtils.h"

int LevelPack::_levelCount = LevelResults::kLevelCount;
// An empty name doubles as the mark for "no pack", which works because read() faults a description
// with an empty name.
std::string LevelPack::_name;

namespace {

// FNV-1a over the name's bytes: stable everywhere, so a pack keeps its folder.
std::uint32_t hashOf(const std::string& text) {
    // Unsigned 32-bit arithmetic wraps, as the hash needs. Changing the constants or the order of
    // the two steps would give packs already played a different folder and lose sight of their
    // progress.
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

// Refuses ASCII control characters, line breaks and NUL included. Bytes from 0x80 up pass, so
// UTF-8 names are allowed; they must be read as unsigned, or they could count as negative and fall
// below 0x20.
bool isPlainText(const std::string& text) {
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) return false;
    }
    return true;
}

}  // namespace

LevelPack::Description LevelPack::read(const std::string& folder) {
    Description description;
    const std::string file = folder + "/" + kDescription;
    engine::FileUtils::FileRead read = engine::FileUtils::readFile(file);
    if (read.status != engine::FileUtils::FileRead::Status::Read) {
        description.fault =
            file + " " +
            (read.error.empty() ? "is not there: build the pack with levelgen --pack"
                                : "cannot be read: " + read.error);
        return description;
    }
    rapidjson::Document document;
    document.Parse<rapidjson::kParseIterativeFlag>(read.content.data(), read.content.size());
    // The order matters: HasMember asserts on a value that is not an object. After a failed parse
    // the fresh document is still null, so the IsObject test of the next condition is false as
    // well.
    const bool usable = !document.HasParseError() && document.IsObject() &&
                        document.HasMember("name") && document["name"].IsString() &&
                        document.HasMember("levels") && document["levels"].IsInt();
    // Tested before the general fault because an array of levels marks a pack's sources, for which
    // a more helpful message can be given.
    if (!usable && document.IsObject() && document.HasMember("levels") &&
        document["levels"].IsArray()) {
        description.fault = folder + " holds a pack's sources: build it with `levelgen --pack " +
                            folder + " --out OUT` and play OUT";
        return description;
    }
    if (!usable) {
        description.fault = file + " is not a built pack's description: build the pack again";
        return description;
    }
    // A NUL inside the name stays in it, to be refused below, not to cut it short.
    description.name.assign(document["name"].GetString(), document["name"].GetStringLength());
    description.levels = document["levels"].GetInt();
    if (document.HasMember("source") && document["source"].IsString())
        description.source = document["source"].GetString();
    // A name fault hides a level-count fault. Name and count stay filled in either way, so only
    // the fault text tells whether they may be used.
    if (description.name.empty() || description.name.size() > kMaxNameLength ||
        !isPlainText(description.name)) {
        description.fault = file + ": the pack's name must be 1 to " +
                            std::to_string(kMaxNameLength) + " characters on one line";
    } else if (description.levels < 1 || description.levels > kMaxLevels) {
        description.fault = file + ": a pack has 1 to " + std::to_string(kMaxLevels) +
                            " levels, not " + std::to_string(description.levels);
    }
    return description;
}

void LevelPack::install(const std::string& folder, const Description& description) {
    _name = description.name;
    _levelCount = description.levels;
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.addSearchPath(folder + "/res", true);
    DataManager::setProgressFolder(std::string(kProgressFolder) + "/" +
                                   folderName(description.name) + "/");
}

void LevelPack::reset() {
    _name.clear();
    _levelCount = LevelResults::kLevelCount;
}

std::string LevelPack::folderName(const std::string& name) {
    std::string slug;
    for (unsigned char c : name) {
        // Bounds the slug in bytes, not the name: a run of other characters costs one place, and
        // leading ones cost none.
        if (slug.size() == kMaxSlugLength) break;
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            slug += static_cast<char>(c);
        } else if (c >= 'A' && c <= 'Z') {
            slug += static_cast<char>(c - 'A' + 'a');
        } else if (!slug.empty() && slug.back() != '-') {
            // Added only after a letter or digit, so dashes never double: "My  pack!" becomes
            // "my-pack-" here and "my-pack" once the trailing dash is dropped below.
            slug += '-';
        }
    }
    if (!slug.empty() && slug.back() == '-') slug.pop_back();
    // A name with no ASCII letter or digit leaves nothing. The hash still sets such packs apart.
    if (slug.empty()) slug = "pack";
    // Ample room: a dash, eight digits and the terminator take 10 bytes.
    char hash[16];
    std::snprintf(hash, sizeof hash, "-%08x", static_cast<unsigned>(hashOf(name)));
    return slug + hash;
}
