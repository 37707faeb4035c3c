/*
 * Reads a pack's sources, builds them into a scratch folder, lets LevelCheck judge the result and
 * turns each fault back into a place in the sources. Faults found while reading, or a failed
 * build, end the run before any level is checked. The way back depends on the opening words of a
 * message, such as "task 2" or "path 1", so rewording a rule's message can lose the exact place.
 */
#include "PackCheck.h"

#include <stdlib.h>

#include <stdexcept>

#include "LevelCheck.h"
#include "PackBuilder.h"
#include "PackSource.h"

namespace levels {
namespace {

namespace fs = std::filesystem;

// A folder of its own under the system's temporary folder, removed with what it holds.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "levelcheck-XXXXXX").string();
        // mkdtemp writes the name it chose over the X's, so it needs the string's own writable
        // buffer.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
        _path = pattern;
    }
    ~ScratchFolder() {
        // The error_code form keeps remove_all from reporting a file system error by throwing,
        // which a destructor must not do; a failed removal is ignored.
        std::error_code error;
        fs::remove_all(_path, error);
    }
    // A copy would remove the folder while the other object still used it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& path() const { return _path; }

  private:
    fs::path _path;
};

// The JSON pointer of what a path set's fault names first: "path 2 ...", "paths 1 and 2 ...",
// "emplacement 3 ...", "crossing 1 ..." or the crossing list.
std::string setPointer(const std::string& fault) {
    static const std::pair<const char*, const char*> kLeads[] = {
        {"paths ", "/paths/"},
        {"path ", "/paths/"},
        {"emplacement ", "/emplacements/"},
        {"crossing ", "/crossings/"},
    };
    for (const auto& [lead, pointer] : kLeads) {
        const std::string prefix = lead;
        if (fault.rfind(prefix, 0) != 0) continue;
        // atoi stops at the first character that is not a digit, so "paths 1 and 2" yields 1 and
        // the pointer "/paths/0". Without a number it yields 0, and no pointer is made from that.
        const int number = std::atoi(fault.c_str() + prefix.size());
        if (number >= 1) return pointer + std::to_string(number - 1);
    }
    if (fault.rfind("\"crossings\"", 0) == 0) return "/crossings";
    return "";
}

std::string levelsOf(const std::vector<int>& levels) {
    std::string text = levels.size() == 1 ? "level " : "levels ";
    for (std::size_t i = 0; i < levels.size(); ++i)
        text += (i ? ", " : "") + std::to_string(levels[i]);
    return text;
}

// Where a fault of the built pack lies in its sources, and the fault said for a person.
std::string located(const PackSource& pack, const LevelCheck::Subject& about,
                    const std::string& fault) {
    using Kind = LevelCheck::Subject::Kind;
    if (about.level > 0) {
        const PackSource::Level& level = pack.levels[static_cast<std::size_t>(about.level - 1)];
        const std::string name = "level " + std::to_string(about.level) + ": ";
        if (about.kind == Kind::Tasks && fault.rfind("task ", 0) == 0) {
            // The 5 skips "task ": "task 3: ..." gives 3, and counting from 0 in JSON makes that
            // "/task/2".
            const int task = std::atoi(fault.c_str() + 5);
            return PackSource::at(level.file, level.lines, "/task/" + std::to_string(task - 1)) +
                   name + fault;
        }
        // The loader names the built file it read; the source line is what matters.
        const std::string built = "level_data_encode/" + std::to_string(about.level) + ".a: ";
        if (about.kind == Kind::Load && fault.rfind(built, 0) == 0) {
            const std::string rest = fault.substr(built.size());
            const std::string located = PackSource::levelFault(level, rest);
            // The text up to the first ": " is taken as the place, and the level's name goes in
            // behind it: "F:7: rest" becomes "F:7: level 2: rest".
            const std::size_t place = located.find(": ") + 2;
            return located.substr(0, place) + name + located.substr(place);
        }
        return PackSource::at(level.file, level.lines, "") + name + fault;
    }
    const std::string name =
        "path set " + std::to_string(about.pathSet) + " (" + levelsOf(about.levels) + "): ";
    const PackSource::Set& set = pack.sets.at(about.pathSet);
    // A picture has no lines, so only its file is named. A set without a picture of its own falls
    // through to its JSON source.
    if (about.kind == Kind::Picture && !set.source.picture.empty()) {
        return "pictures/" + std::to_string(about.pathSet) + ".png: " + name + fault;
    }
    return PackSource::at(set.file, set.lines, setPointer(fault)) + name + fault;
}

}  // namespace

std::vector<std::string> PackCheck::run(const fs::path& folder) {
    std::vector<std::string> faults;
    PackSource pack = PackSource::read(folder, faults);
    if (!faults.empty()) return faults;
    // Lives until the function returns, so the built pack stays on disk during the check and goes
    // on every way out. Failure to make it is thrown to the caller, as it lies outside the try.
    ScratchFolder scratch;
    const fs::path built = scratch.path() / "pack";
    try {
        PackBuilder::build(pack, built);
    } catch (const std::exception& e) {
        return {std::string("pack.json:1: the pack cannot be built: ") + e.what()};
    }
    LevelCheck::check(built.string(), static_cast<int>(pack.levels.size()),
                      [&](const LevelCheck::Subject& about, const std::string& fault) {
                          faults.push_back(located(pack, about, fault));
                      });
    return faults;
}

}  // namespace levels
