/*
 * Builds JSON for path sets, tasks and levels and places it under a temporary asset root. The
 * builders' defaults fit together, so a test spells out just the part it is about. Sources pass
 * through the level generator into "res", and the checker is then run on the root above it.
 * DataManager is reset before a test and GameGlobals after it.
 */
#include "levels/LevelFixture.h"

#include "LevelCheck.h"
#include "LevelGenerator.h"
#include "PathSetSource.h"
#include "data/DataManager.h"
#include "data/StringUtil.h"
#include "shell/GameGlobals.h"

std::string LevelFixture::pathSet(const std::string& paths, const std::string& emplacements,
                                  const std::string& crossings) {
    return R"({"name": "test", "emplacements": )" + emplacements + R"(, "crossings": )" +
           crossings + R"(, "paths": [)" + paths + "]}";
}

// Values are spliced in as raw JSON, so a string value must bring its own quotes. A change whose
// name matches no member is dropped silently.
std::string LevelFixture::task(const std::vector<std::pair<std::string, std::string>>& changes) {
    std::vector<std::pair<std::string, std::string>> members{
        {"targetNumber", "30"},  {"velocity", "1"},   {"activePathNumber", "1"},
        {"ballTypeNumber", "3"}, {"propType", "[0]"}, {"sameBallNumber", "[3, 4]"}};
    for (const auto& [name, value] : changes) {
        for (auto& member : members) {
            if (member.first == name) member.second = value;
        }
    }
    std::string json = "{";
    for (const auto& [name, value] : members) {
        // Before the first member the text is just "{", so a size of 1 means no comma is due.
        json += (json.size() > 1 ? ", \"" : "\"") + name + "\": " + value;
    }
    return json + "}";
}

std::string LevelFixture::level(int set, const std::string& tasks) {
    return R"({"path": )" + std::to_string(set) + R"(, "task": [)" + tasks + "]}";
}

void LevelFixture::SetUp() {
    DataManager::resetForTests();
}

void LevelFixture::TearDown() {
    GameGlobals::resetAll();
}

void LevelFixture::writeSet(int number, const std::string& source) {
    // A source that does not parse throws here, before anything is written.
    levels::LevelGenerator::writePathSet(levels::PathSetSource::parse(source, number),
                                         assets.file("res"));
}

void LevelFixture::writeLevel(int number, const std::string& json) {
    levels::LevelGenerator::writeLevel(number, json, assets.file("res"));
}

void LevelFixture::writeEncoded(const std::string& name, const std::string& text) {
    assets.write("res/" + name, StringUtil::encodeData(text));
}

void LevelFixture::writeBytes(const std::string& name, const std::vector<unsigned char>& bytes) {
    assets.write("res/" + name, std::string(bytes.begin(), bytes.end()));
}

void LevelFixture::writeGoodLevel() {
    writeSet(1, pathSet());
    writeLevel(1, level());
}

std::vector<std::string> LevelFixture::check(int count) {
    return levels::LevelCheck::run(assets.path(), count);
}

std::string faultList(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& fault : faults)
        text += "\n  " + fault;
    return text.empty() ? " (none)" : text;
}
