#include "LevelCheck.h"

#include <rapidjson/document.h>

#include <map>

#include "LevelRules.h"
#include "PathPictureRules.h"
#include "engine/base/FileUtils.h"

namespace levels {
namespace {

struct SetReport {
    std::vector<int> levels;
    std::vector<std::string> faults;
};

std::string levelList(const std::vector<int>& levels) {
    std::string text = levels.size() == 1 ? "level " : "levels ";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        text += (i ? ", " : "") + std::to_string(levels[i]);
    }
    return text;
}

}  // namespace

PathSetData LevelCheck::loadedPathSet(std::vector<std::string>& faults) {
    PathSetData set;
    for (int i = 0; i < DataManager::getCurrentPathNum(); ++i) {
        set.paths.push_back(DataManager::getCurrentPathByIndex(i));
    }
    set.emplacements = DataManager::getCurrentBottomPosition();
    const rapidjson::Value& document = DataManager::_currentPathData;
    auto crossings = document.FindMember("crossings");
    if (crossings == document.MemberEnd()) return set;
    bool wellFormed = crossings->value.IsArray();
    if (wellFormed) {
        for (const rapidjson::Value& c : crossings->value.GetArray()) {
            wellFormed = c.IsObject() && c.HasMember("x") && c["x"].IsNumber() &&
                         c.HasMember("y") && c["y"].IsNumber();
            if (!wellFormed) break;
            set.crossings.emplace_back(c["x"].GetFloat(), c["y"].GetFloat());
        }
    }
    if (!wellFormed) faults.push_back("\"crossings\" is not a list of positions");
    return set;
}

void LevelCheck::useAssetRoot(const std::string& root) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setDefaultResourceRootPath(root);
    files.addSearchPath("res");
}

DataManager::LevelLoadResult LevelCheck::loadLevel(int level) {
    DataManager::currentLevel = level;
    // The loader keeps the level it read last; a checker reads it again from the files.
    DataManager::hasLoadedLevelData = -1;
    return DataManager::loadCurrentLevelData();
}

std::vector<std::string> LevelCheck::run(const std::string& root, int count) {
    useAssetRoot(root);
    std::vector<std::string> faults;
    std::map<int, SetReport> sets;
    rapidjson::Document previous;
    for (int level = 0; level < count; ++level) {
        std::string name = "level " + std::to_string(level + 1) + ": ";
        DataManager::LevelLoadResult loaded = loadLevel(level);
        if (!loaded) {
            faults.push_back(name + loaded.fault);
            previous.SetNull();
            continue;
        }
        const rapidjson::Document& data = DataManager::_currentLevelData;
        for (const std::string& fault : LevelRules::checkTasks(data)) {
            faults.push_back(name + fault);
        }
        if (previous.IsObject()) {
            if (std::string same = LevelRules::compareNeighbours(previous, data); !same.empty()) {
                faults.push_back(name + same);
            }
        }
        previous.CopyFrom(data, previous.GetAllocator());

        int number = DataManager::getCurrentPathName();
        auto [report, first] = sets.try_emplace(number);
        report->second.levels.push_back(level + 1);
        if (!first) continue;
        std::vector<std::string>& setFaults = report->second.faults;
        PathSetData set = loadedPathSet(setFaults);
        for (std::string& fault : PathSetRules::check(set))
            setFaults.push_back(std::move(fault));
        std::string picture = "path_png/a_" + std::to_string(number) + "_0.png";
        for (std::string& fault : PathPictureRules::check(picture, set)) {
            setFaults.push_back(std::move(fault));
        }
    }
    for (const auto& [number, report] : sets) {
        for (const std::string& fault : report.faults) {
            faults.push_back("path set " + std::to_string(number) + " (" +
                             levelList(report.levels) + "): " + fault);
        }
    }
    return faults;
}

}  // namespace levels
