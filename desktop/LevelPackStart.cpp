/*
 * Decides whether a level pack can be played from the wanted level. It reads the description,
 * compares the level number and then checks the levels themselves, stopping at the first stage
 * that fails. An empty string means the pack can be played; anything else is the message for the
 * user.
 */
#include "LevelPackStart.h"

#include "LevelCheck.h"
#include "data/DataManager.h"

std::string LevelPackStart::check(const std::string& folder, int level,
                                  LevelPack::Description& description) {
    description = LevelPack::read(folder);
    if (!description.fault.empty()) return "cannot play the level pack: " + description.fault;
    const std::string cannot = "the level pack \"" + description.name + "\" in " + folder;
    if (level > description.levels) {
        return cannot + " has " + std::to_string(description.levels) + " levels, no level " +
               std::to_string(level);
    }
    // Only the pack's own files are looked at: a file it lacks must not be taken from the
    // game's own levels.
    std::vector<std::string> faults = levels::LevelCheck::run(folder, description.levels);
    // Reset before the return below, so that it happens with or without faults.
    DataManager::currentLevel = 0;
    DataManager::hasLoadedLevelData = -1;
    if (faults.empty()) return "";
    std::string message = cannot + " cannot be played: " + faults.front();
    // Only the first fault is quoted: three faults give "(and 2 more)".
    if (faults.size() > 1) message += " (and " + std::to_string(faults.size() - 1) + " more)";
    const std::string source =
        description.source.empty() ? "<the pack's source folder>" : description.source;
    return message + "\n`levelcheck --pack " + source +
           "` shows every fault with its file and line.";
}
