/*
 * Hashes the stored bytes of each level file, and of the path files it leads to, into one 64-bit
 * FNV-1a sum. The decoded text only steers the walk: a level's "path" gives the folder, and that
 * folder's "c" file says how many point files follow. The order of the additions is part of the
 * result, so sums compare only while the walk stays the same.
 */
#include "replay/LevelDataFingerprint.h"

#include <cstdint>
#include <cstdio>

#include <rapidjson/document.h>

#include "data/LevelResults.h"
#include "data/StringUtil.h"
#include "engine/base/FileUtils.h"

namespace {

// More point files than any path set may name are not looked for.
constexpr int kMostPaths = 16;

class Sum {
  public:
    // The name, then whether the file is there and its bytes: moving bytes from one file to
    // the next changes the sum.
    void addFile(const std::string& name, const std::string& content, bool found) {
        add(name);
        add(found ? std::string_view("+") : std::string_view("-"));
        add(std::to_string(content.size()));
        add(content);
    }
    std::string text() const {
        char hex[32];
        std::snprintf(hex, sizeof hex, "fnv1a64:%016llx", static_cast<unsigned long long>(_hash));
        return hex;
    }

  private:
    void add(std::string_view bytes) {
        for (unsigned char byte : bytes) {
            _hash ^= byte;
            _hash *= 1099511628211ull;
        }
        // Closes each part with a fixed byte, so that "ab" then "c" goes in differently from "a"
        // then "bc".
        _hash ^= 0xff;
        _hash *= 1099511628211ull;
    }
    std::uint64_t _hash = 14695981039346656037ull;
};

// Adds the file and returns its decoded text.
std::string addEncoded(Sum& sum, const std::string& name) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const bool found = files.isFileExist(name);
    const std::string content = found ? files.getStringFromFile(name) : std::string();
    sum.addFile(name, content, found);
    return found ? StringUtil::decodeData(content) : std::string();
}

// Text that does not parse, an absent member and a value that is not an int all give 0, so the
// empty text of a missing file leads to no further files.
int intMember(const std::string& json, const char* name) {
    rapidjson::Document document;
    document.Parse(json.data(), json.size());
    if (document.HasParseError() || !document.IsObject()) return 0;
    auto found = document.FindMember(name);
    return found != document.MemberEnd() && found->value.IsInt() ? found->value.GetInt() : 0;
}

}  // namespace

std::string LevelDataFingerprint::ofLoadedLevels() {
    Sum sum;
    for (int level = 1; level <= LevelResults::kLevelCount; ++level) {
        const std::string levelText =
            addEncoded(sum, "level_data_encode/" + std::to_string(level) + ".a");
        const int pathSet = intMember(levelText, "path");
        if (pathSet <= 0) continue;
        const std::string folder = "path_data_encode/" + std::to_string(pathSet) + "/";
        const int paths = intMember(addEncoded(sum, folder + "c"), "pathNumber");
        // A "pathNumber" of 20 adds p_1 to p_16. The decoded points are dropped; the call is made
        // for the sum.
        for (int path = 1; path <= paths && path <= kMostPaths; ++path)
            addEncoded(sum, folder + "p_" + std::to_string(path));
    }
    return sum.text();
}
