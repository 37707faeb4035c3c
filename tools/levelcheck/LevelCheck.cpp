/*
 * Takes the levels one by one through the game's loader, which leaves each in DataManager's static
 * data, and judges what it finds there. Waves and likeness to the level before are judged per
 * level. Path sets and their pictures are judged once per set number, and those faults wait in a
 * map until the last level is read, so that each can name all the levels on its set. As the data
 * is shared, a level must be loaded before its path set is read, and two checks must not overlap.
 */
#include "LevelCheck.h"

#include <rapidjson/document.h>

#include <map>

#include "LevelRules.h"
#include "PathPictureRules.h"
#include "engine/base/FileUtils.h"

namespace levels {
namespace {

// One level reads "level 3", several read "levels 3, 7".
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
    // Crossings are optional: a set without the member is returned with an empty list and no
    // fault.
    if (crossings == document.MemberEnd()) return set;
    bool wellFormed = crossings->value.IsArray();
    if (wellFormed) {
        for (const rapidjson::Value& c : crossings->value.GetArray()) {
            // The order of the tests matters: rapidjson allows a member look-up only on an object
            // and GetFloat only on a number.
            wellFormed = c.IsObject() && c.HasMember("x") && c["x"].IsNumber() &&
                         c.HasMember("y") && c["y"].IsNumber();
            // One bad entry condemns the list with a single fault; the positions read before it
            // stay in the set.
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

void LevelCheck::check(const std::string& root, int count, const FaultSink& sink) {
    useAssetRoot(root);
    std::map<int, SetReport> sets;
    rapidjson::Document previous;
    for (int level = 0; level < count; ++level) {
        auto tell = [&](Subject::Kind kind, const std::string& fault) {
            Subject subject;
            subject.kind = kind;
            subject.level = level + 1;
            sink(subject, fault);
        };
        DataManager::LevelLoadResult loaded = loadLevel(level);
        if (!loaded) {
            tell(Subject::Kind::Load, loaded.fault);
            // With nothing to compare, the next level skips the neighbour test: if level 4 fails
            // to load, level 5 is not held against level 3.
            previous.SetNull();
            continue;
        }
        const rapidjson::Document& data = DataManager::_currentLevelData;
        for (const std::string& fault : LevelRules::checkTasks(data))
            tell(Subject::Kind::Tasks, fault);
        if (previous.IsObject()) {
            if (std::string same = LevelRules::compareNeighbours(previous, data); !same.empty()) {
                tell(Subject::Kind::Neighbour, same);
            }
        }
        // A deep copy into the document's own allocator, needed because the next load replaces the
        // data that `data` refers to.
        previous.CopyFrom(data, previous.GetAllocator());
        checkPathSet(sets, level + 1);
    }
    // The map is ordered by key, which gives the path sets in rising number.
    for (const auto& [number, report] : sets) {
        for (const auto& [kind, fault] : report.faults) {
            Subject subject;
            subject.kind = kind;
            subject.pathSet = number;
            subject.levels = report.levels;
            sink(subject, fault);
        }
    }
}

void LevelCheck::checkPathSet(std::map<int, SetReport>& sets, int level) {
    int number = DataManager::getCurrentPathName();
    // try_emplace leaves an existing report alone and says so in `first`. The level is noted
    // either way: with levels 2 and 9 on one set, the rules run at level 2 and level 9 only joins
    // the list.
    auto [report, first] = sets.try_emplace(number);
    report->second.levels.push_back(level);
    if (!first) return;
    auto& setFaults = report->second.faults;
    std::vector<std::string> found;
    PathSetData set = loadedPathSet(found);
    for (std::string& fault : PathSetRules::check(set))
        found.push_back(std::move(fault));
    for (std::string& fault : found)
        setFaults.emplace_back(Subject::Kind::PathSet, std::move(fault));
    std::string picture = "path_png/a_" + std::to_string(number) + "_0.png";
    for (std::string& fault : PathPictureRules::check(picture, set))
        setFaults.emplace_back(Subject::Kind::Picture, std::move(fault));
}

std::vector<std::string> LevelCheck::run(const std::string& root, int count) {
    std::vector<std::string> faults;
    check(root, count, [&faults](const Subject& about, const std::string& fault) {
        // Levels count from 1 and a path set's subject leaves the field at 0, so this tells the
        // two sorts of fault apart.
        if (about.level > 0) {
            faults.push_back("level " + std::to_string(about.level) + ": " + fault);
        } else {
            faults.push_back("path set " + std::to_string(about.pathSet) + " (" +
                             levelList(about.levels) + "): " + fault);
        }
    });
    return faults;
}

}  // namespace levels
