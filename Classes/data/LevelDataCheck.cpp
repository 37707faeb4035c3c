/*
 * Judges parsed level and path-set documents by walking their members in a fixed order and handing
 * back the first fault as text, an empty string meaning none. Small helpers test one integer, one
 * integer array or one coordinate, and the public checks put the offending member or task index in
 * front of what they report. checkActivePaths reads members without looking for them first, so
 * checkLevel must have passed on the same level before it runs. Nothing is remembered between
 * calls.
 */
#include "data/LevelDataCheck.h"

#include <cmath>
#include <limits>

#include "data/PointFileReader.h"

namespace {

// `object` must already be known to be a JSON object, because FindMember asserts on other types.
// The returned pointer refers into the document and is good only while that stays unchanged.
const rapidjson::Value* findMember(const rapidjson::Value& object, const char* name) {
    auto member = object.FindMember(name);
    return member == object.MemberEnd() ? nullptr : &member->value;
}

std::string quoted(const char* name) {
    return std::string("\"") + name + "\"";
}

// "" when `value` is an integer from `lowest` to `highest`; otherwise what is wrong with it.
std::string intFault(const rapidjson::Value& value, int lowest, int highest) {
    // IsInt is false for 3.0, for strings and for numbers too large for an int, so GetInt below
    // cannot assert or cut a value short.
    if (!value.IsInt()) return "is not an integer";
    int number = value.GetInt();
    if (number < lowest)
        return "is " + std::to_string(number) + ", below " + std::to_string(lowest);
    if (number > highest) {
        return "is " + std::to_string(number) + ", above " + std::to_string(highest);
    }
    return "";
}

// "" when `object` has `name` as an integer from `lowest` to `highest`.
std::string checkInt(const rapidjson::Value& object, const char* name, int lowest, int highest) {
    const rapidjson::Value* value = findMember(object, name);
    if (!value) return quoted(name) + " is missing";
    std::string fault = intFault(*value, lowest, highest);
    return fault.empty() ? "" : quoted(name) + " " + fault;
}

// "" when `object` has `name` as a non-empty array of integers from `lowest` to `highest`.
std::string checkIntArray(const rapidjson::Value& object, const char* name, int lowest,
                          int highest) {
    const rapidjson::Value* array = findMember(object, name);
    if (!array) return quoted(name) + " is missing";
    if (!array->IsArray()) return quoted(name) + " is not an array";
    if (array->Empty()) return quoted(name) + " is empty";
    // Stops at the first bad entry: with limits 0 to 6, a "propType" of [0, 9] gives `"propType"
    // entry 1 is 9, above 6`.
    for (rapidjson::SizeType i = 0; i < array->Size(); ++i) {
        if (std::string fault = intFault((*array)[i], lowest, highest); !fault.empty()) {
            return quoted(name) + " entry " + std::to_string(i) + " " + fault;
        }
    }
    return "";
}

// Takes the result of findMember directly, so an absent member simply counts as no coordinate. The
// type test has to come before GetDouble, and the limit itself is still accepted on both sides of
// zero.
bool isCoordinate(const rapidjson::Value* value) {
    return value && value->IsNumber() &&
           std::fabs(value->GetDouble()) <= PointFileReader::kCoordinateLimit;
}

// With the full int range as limits, checkInt tests only presence and type, which is all that is
// asked of "path".
constexpr int kLowest = std::numeric_limits<int>::min();
constexpr int kHighest = std::numeric_limits<int>::max();

}  // namespace

std::string LevelDataCheck::checkTask(const rapidjson::Value& task) {
    if (!task.IsObject()) return "is not an object";
    // The list is built in full before the loop starts, so all six checks run even when the first
    // fails. Their order only decides which fault is reported.
    for (std::string fault :
         {checkInt(task, "targetNumber", 0, kMaxBalls), checkInt(task, "velocity", 0, kMaxVelocity),
          checkInt(task, "activePathNumber", 1, kHighest),
          checkInt(task, "ballTypeNumber", kMinBallTypes, kMaxBallTypes),
          checkIntArray(task, "propType", 0, kMaxPropType),
          checkIntArray(task, "sameBallNumber", 1, kHighest)}) {
        if (!fault.empty()) return fault;
    }
    return "";
}

std::string LevelDataCheck::checkLevel(const rapidjson::Value& level) {
    if (!level.IsObject()) return "is not a JSON object";
    if (std::string fault = checkInt(level, "path", kLowest, kHighest); !fault.empty()) {
        return fault;
    }
    const rapidjson::Value* tasks = findMember(level, "task");
    if (!tasks || !tasks->IsArray() || tasks->Empty()) return "\"task\" is not a list of tasks";
    // Wider than int because the sum is compared only after the loop: 21475 tasks of 100000 balls
    // each would already overflow an int.
    long long balls = 0;
    for (rapidjson::SizeType i = 0; i < tasks->Size(); ++i) {
        if (std::string fault = checkTask((*tasks)[i]); !fault.empty()) {
            return "task " + std::to_string(i) + ": " + fault;
        }
        // Indexing without a lookup is fine here, since checkTask has just shown that the member
        // exists and is an int.
        balls += (*tasks)[i]["targetNumber"].GetInt();
    }
    // The limit holds for the sum as well as for each task: two tasks of 60000 pass one by one but
    // fail together at 120000.
    if (balls > kMaxBalls) {
        return "the tasks let " + std::to_string(balls) + " balls in, more than " +
               std::to_string(kMaxBalls);
    }
    return "";
}

std::string LevelDataCheck::checkPathSet(const rapidjson::Value& pathSet) {
    if (!pathSet.IsObject()) return "is not a JSON object";
    if (std::string fault = checkInt(pathSet, "pathNumber", 1, kMaxPaths); !fault.empty()) {
        return fault;
    }
    const rapidjson::Value* bases = findMember(pathSet, "bottomPosition");
    if (!bases || !bases->IsArray() || bases->Empty()) {
        return "\"bottomPosition\" is not a list of positions";
    }
    for (rapidjson::SizeType i = 0; i < bases->Size(); ++i) {
        const rapidjson::Value& base = (*bases)[i];
        // The object test must stay first, because findMember may not be called on anything else.
        if (!base.IsObject() || !isCoordinate(findMember(base, "x")) ||
            !isCoordinate(findMember(base, "y"))) {
            return "\"bottomPosition\" entry " + std::to_string(i) + " is not a position";
        }
    }
    return "";
}

std::string LevelDataCheck::checkActivePaths(const rapidjson::Value& level, int pathCount) {
    const rapidjson::Value& tasks = level["task"];
    for (rapidjson::SizeType i = 0; i < tasks.Size(); ++i) {
        // checkTask bounds this number only from below, as its upper bound depends on the path
        // set. With 2 paths, a task asking for 2 passes and one asking for 3 is reported.
        int active = tasks[i]["activePathNumber"].GetInt();
        if (active > pathCount) {
            return "task " + std::to_string(i) + ": \"activePathNumber\" is " +
                   std::to_string(active) + ", more than the " + std::to_string(pathCount) +
                   " paths";
        }
    }
    return "";
}
