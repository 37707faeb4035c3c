/*
 * Judges a level's parsed JSON and answers with messages, where an empty list or string means no
 * fault. Members are read without testing that they exist or have the right type, so the loader
 * must have accepted the document first.
 */
#include "LevelRules.h"

namespace levels {

std::vector<std::string> LevelRules::checkTasks(const rapidjson::Value& level) {
    std::vector<std::string> faults;
    // Wider than the int targets it adds up, so that large ones do not overflow the sum.
    long long progressTotal = 0;
    const rapidjson::Value& tasks = level["task"];
    for (rapidjson::SizeType i = 0; i < tasks.Size(); ++i) {
        // Tasks are numbered from 1 in messages; PackCheck reads this number back to find the
        // task's line.
        std::string name = "task " + std::to_string(i + 1);
        int target = tasks[i]["targetNumber"].GetInt();
        int velocity = tasks[i]["velocity"].GetInt();
        if (target < 1) {
            faults.push_back(name + ": \"targetNumber\" is " + std::to_string(target) +
                             "; a wave lets at least one ball in");
        }
        // Velocity 0 would leave a chain standing for ever once it has entered.
        if (velocity < 1 || velocity >= kEntrySpeed) {
            faults.push_back(name + ": \"velocity\" is " + std::to_string(velocity) +
                             "; it is 1 to " + std::to_string(kEntrySpeed - 1) + " points a frame");
        }
        progressTotal += target;
    }
    if (progressTotal < 1) {
        faults.push_back("the waves let " + std::to_string(progressTotal) +
                         " balls in; the progress bar needs at least one");
    }
    return faults;
}

std::string LevelRules::compareNeighbours(const rapidjson::Value& previous,
                                          const rapidjson::Value& level) {
    // rapidjson compares whole values here: array order counts, the order of an object's members
    // does not.
    if (previous["path"] == level["path"] && previous["task"] == level["task"]) {
        return "plays the same as the level before it: the same path set and the same waves";
    }
    return "";
}

}  // namespace levels
