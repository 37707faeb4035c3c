/*
 * Reads a level pack's sources and gathers faults as "file:line: text" instead of stopping at the
 * first. read() parses the description, takes in the levels it lists, then reads each path set
 * those levels use, so levels have to come before sets. A level or set with a fault is left out of
 * the pack, so the result is complete only when no fault was added. The line tables kept with the
 * levels let a later step name a line in a file read earlier.
 */
#include "PackSource.h"

#include <cstdlib>
#include <cstring>
#include <set>
#include <stdexcept>

#include "LevelGenerator.h"
#include "LevelList.h"
#include "data/LevelDataCheck.h"

namespace levels {
namespace {

namespace fs = std::filesystem;

// A built pack's description has the same file name, but there "levels" is a count; here it lists
// files.
constexpr const char* kDescription = "pack.json";

// Reads and parses `file` of the pack; a fault goes to `faults` and gives false.
bool parseFile(const fs::path& folder, const std::string& file, rapidjson::Document& document,
               JsonLines& lines, std::vector<std::string>& faults) {
    std::string text;
    try {
        text = LevelGenerator::readText(folder / file);
    } catch (const std::runtime_error&) {
        faults.push_back(file + ":1: cannot be read; it must be there, a file the pack can read");
        return false;
    }
    if (std::string fault = lines.parse(text, document); !fault.empty()) {
        faults.push_back(file + ":" + fault.substr(std::strlen("line ")));
        return false;
    }
    return true;
}

bool hasControlCharacter(const std::string& text) {
    // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative and count as control
    // characters.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) return true;
    }
    return false;
}

// The pack's name from its description, or "" with a fault.
std::string nameOf(const rapidjson::Value& description, const JsonLines& lines,
                   std::vector<std::string>& faults) {
    auto name = description.FindMember("name");
    // A missing name is reported at the line where the object starts, a wrong one at its own line.
    const std::string where =
        PackSource::at(kDescription, lines, name == description.MemberEnd() ? "" : "/name");
    if (name == description.MemberEnd() || !name->value.IsString()) {
        faults.push_back(where + "\"name\" must give the pack's name as a text");
        return "";
    }
    std::string text(name->value.GetString(), name->value.GetStringLength());
    // An empty text has no character other than a space either, so the first test covers it.
    if (text.find_first_not_of(' ') == std::string::npos || hasControlCharacter(text) ||
        text.size() > PackSource::kMaxNameLength) {
        faults.push_back(where + "\"name\" must be 1 to " +
                         std::to_string(PackSource::kMaxNameLength) +
                         " characters on one line, not only spaces");
        return "";
    }
    return text;
}

}  // namespace

// Turns checkLevel()'s wording into a place: "task 2: ..." becomes task 3 at the line of
// "/task/2". Faults that open with "path" or "task" in quotes go to that member, others to the
// start of the document. A fault beginning "task " must contain a colon, since substr() throws
// without one.
std::string PackSource::levelFault(const Level& level, const std::string& fault) {
    if (fault.rfind("task ", 0) == 0) {
        // People count the tasks of a file from 1.
        const int task = std::atoi(fault.c_str() + 5);
        return at(level.file, level.lines, "/task/" + std::to_string(task)) + "task " +
               std::to_string(task + 1) + fault.substr(fault.find(':'));
    }
    std::string pointer;
    if (fault.rfind("\"path\"", 0) == 0) pointer = "/path";
    if (fault.rfind("\"task\"", 0) == 0) pointer = "/task";
    return at(level.file, level.lines, pointer) + fault;
}

namespace {

// Adds the level to the pack only when its checks pass; otherwise one fault is added and the
// caller goes on to the next level.
void readLevel(PackSource& pack, const rapidjson::Value& entry, std::size_t index,
               const JsonLines& descriptionLines, std::vector<std::string>& faults) {
    const std::string where =
        PackSource::at(kDescription, descriptionLines, "/levels/" + std::to_string(index));
    if (!entry.IsString() || !LevelGenerator::isInsideName(entry.GetString())) {
        faults.push_back(where + "a level is named by its file, relative to the pack's folder");
        return;
    }
    PackSource::Level level;
    level.file = entry.GetString();
    rapidjson::Document document;
    if (!parseFile(pack.folder, level.file, document, level.lines, faults)) return;
    if (std::string fault = LevelDataCheck::checkLevel(document); !fault.empty()) {
        faults.push_back(PackSource::levelFault(level, fault));
        return;
    }
    level.pathSet = document["path"].GetInt();
    level.json = LevelList::levelFile(document);
    pack.levels.push_back(std::move(level));
}

void readLevels(PackSource& pack, const rapidjson::Value& description, const JsonLines& lines,
                std::vector<std::string>& faults) {
    auto levels = description.FindMember("levels");
    if (levels == description.MemberEnd() || !levels->value.IsArray() || levels->value.Empty() ||
        levels->value.Size() > PackSource::kMaxLevels) {
        faults.push_back(PackSource::at(kDescription, lines,
                                        levels == description.MemberEnd() ? "" : "/levels") +
                         "\"levels\" must list the level files in play order, 1 to " +
                         std::to_string(PackSource::kMaxLevels) + " of them");
        return;
    }
    for (rapidjson::SizeType i = 0; i < levels->value.Size(); ++i) {
        readLevel(pack, levels->value[i], i, lines, faults);
    }
}

void readSet(PackSource& pack, int number, std::vector<std::string>& faults) {
    PackSource::Set set;
    set.file = PackSource::setFile(number);
    rapidjson::Document document;
    if (!parseFile(pack.folder, set.file, document, set.lines, faults)) return;
    try {
        set.source = PathSetSource::fromDocument(document, number);
        LevelGenerator::readPointFiles(set.source, (pack.folder / set.file).parent_path());
    } catch (const SourceFault& fault) {
        faults.push_back(PackSource::at(set.file, set.lines, fault.pointer) + fault.what());
        return;
    }
    // The points are thrown away here: the call is made to find a fault now, while there is a line
    // to name, since writePathSet() reads the same text again.
    for (std::size_t i = 0; i < set.source.paths.size(); ++i) {
        if (set.source.paths[i].pointFile.empty()) continue;
        try {
            LevelGenerator::pointFileOf(set.source.paths[i]);
        } catch (const std::runtime_error& fault) {
            faults.push_back(PackSource::at(set.file, set.lines, "/paths/" + std::to_string(i)) +
                             "path " + std::to_string(i + 1) + ": " + fault.what());
            return;
        }
    }
    // The picture is optional; without it writePathSet() paints one from the points.
    const fs::path picture = pack.folder / "pictures" / (std::to_string(number) + ".png");
    if (fs::is_regular_file(picture)) set.source.picture = picture;
    pack.sets.emplace(number, std::move(set));
}

}  // namespace

std::string PackSource::at(const std::string& file, const JsonLines& lines,
                           const std::string& pointer) {
    return file + ":" + std::to_string(lines.line(pointer)) + ": ";
}

std::string PackSource::setFile(int number) {
    return "paths/" + std::to_string(number) + ".json";
}

PackSource PackSource::read(const fs::path& folder, std::vector<std::string>& faults) {
    PackSource pack;
    pack.folder = folder;
    rapidjson::Document description;
    JsonLines lines;
    if (!parseFile(folder, kDescription, description, lines, faults)) return pack;
    if (!description.IsObject()) {
        faults.push_back(std::string(kDescription) +
                         ":1: must be an object with the pack's \"name\" and \"levels\"");
        return pack;
    }
    // A fault in the name does not keep the levels from being read, so one run reports both.
    pack.name = nameOf(description, lines, faults);
    readLevels(pack, description, lines, faults);
    std::map<int, fs::path> files;
    try {
        files = LevelGenerator::pathSetFiles(folder / "paths");
    } catch (const std::exception& e) {
        // The map of files stays empty then, so each set the levels use is reported as missing
        // too.
        faults.push_back(std::string("paths:1: ") + e.what());
    }
    std::set<int> tried;
    for (const Level& level : pack.levels) {
        // Levels may share a set: it is read, or reported missing, once, at the first level that
        // plays on it. Sets that no level uses are not read.
        if (!tried.insert(level.pathSet).second) continue;
        if (!files.contains(level.pathSet)) {
            faults.push_back(at(level.file, level.lines, "/path") + "path set " +
                             std::to_string(level.pathSet) + " is not in the pack: write " +
                             setFile(level.pathSet) + " or play on a set the pack has");
            continue;
        }
        readSet(pack, level.pathSet, faults);
    }
    return pack;
}

}  // namespace levels
