/*
 * Loads one level in dependent steps: the level file names the path folder, the path set in that
 * folder gives the number of paths, and each path then has its own point file. Every step decodes
 * the text, parses it and has it checked before the next one uses a value from it. The first fault
 * ends the load and is returned with the file's name in front, so the output arguments may be
 * partly filled and count only when the result is empty.
 */
#include "data/LevelDataReader.h"

#include <rapidjson/error/en.h>

#include "data/LevelDataCheck.h"
#include "data/PointFileReader.h"
#include "data/StringUtil.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace {

constexpr const char* kTag = "LevelDataReader";

// Callers see a single empty string for any failure here, which is why their message names several
// causes at once.
std::string readDecoded(const std::string& name) {
    return StringUtil::decodeData(engine::FileUtils::getInstance().getStringFromFile(name));
}

}  // namespace

std::string LevelDataReader::readDocument(const std::string& name, rapidjson::Document& document) {
    std::string text = readDecoded(name);
    if (text.empty()) return name + ": missing, empty or not encoded";
    // The iterative parser keeps its nesting on the heap, so deeply nested input cannot exhaust
    // the call stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (document.HasParseError()) {
        return name + ": not valid JSON (" + rapidjson::GetParseError_En(document.GetParseError()) +
               " at offset " + std::to_string(document.GetErrorOffset()) + ")";
    }
    return "";
}

std::string LevelDataReader::readPoints(const std::string& name,
                                        std::vector<engine::Vec2>& points) {
    std::string text = readDecoded(name);
    if (text.empty()) return name + ": missing, empty or not encoded";
    PointFileReader::Result result = PointFileReader::read(text);
    if (!result.fault.empty()) return name + ": " + result.fault;
    if (result.skippedLines > 0) {
        ENGINE_LOG_DEBUG(kTag, "%s: skipped %d lines that are not points", name.c_str(),
                         result.skippedLines);
    }
    // Reached only without a fault, so a failed read leaves the caller's vector as it was. Skipped
    // lines are logged but do not fail the file.
    points = std::move(result.points);
    return "";
}

std::string LevelDataReader::read(int level, rapidjson::Document& levelData,
                                  rapidjson::Document& pathSet,
                                  std::vector<std::vector<engine::Vec2>>& paths) {
    // Widened before adding 1 so that the largest int does not overflow. Level 0 reads
    // "level_data_encode/1.a".
    std::string levelName =
        "level_data_encode/" + std::to_string(static_cast<long long>(level) + 1) + ".a";
    if (std::string fault = readDocument(levelName, levelData); !fault.empty()) return fault;
    if (std::string fault = LevelDataCheck::checkLevel(levelData); !fault.empty()) {
        return levelName + ": " + fault;
    }
    // checkLevel has shown "path" to be an int, which this unguarded access relies on.
    std::string folder = "path_data_encode/" + std::to_string(levelData["path"].GetInt()) + "/";
    std::string pathSetName = folder + "c";
    if (std::string fault = readDocument(pathSetName, pathSet); !fault.empty()) return fault;
    if (std::string fault = LevelDataCheck::checkPathSet(pathSet); !fault.empty()) {
        return pathSetName + ": " + fault;
    }
    int pathCount = pathSet["pathNumber"].GetInt();
    // Needs both documents, so it can run only after each has passed its own check.
    if (std::string fault = LevelDataCheck::checkActivePaths(levelData, pathCount);
        !fault.empty()) {
        return levelName + ": " + fault;
    }
    // Drops whatever the caller had and makes one empty list per path, so the loop can fill them
    // by index. With 2 paths it reads "p_1" into entry 0 and "p_2" into entry 1.
    paths.assign(static_cast<std::size_t>(pathCount), {});
    for (int i = 0; i < pathCount; ++i) {
        std::string pointName = folder + "p_" + std::to_string(i + 1);
        if (std::string fault = readPoints(pointName, paths[static_cast<std::size_t>(i)]);
            !fault.empty()) {
            return fault;
        }
    }
    return "";
}
