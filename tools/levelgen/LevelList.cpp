/*
 * Reads the list of levels and reduces each one to the JSON text its level file holds. parse()
 * checks the document's form, then each entry's number and its data, and only then calls
 * levelFile(), which relies on those checks. The first fault throws, so a caller gets the whole
 * list or nothing.
 */
#include "LevelList.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <stdexcept>

#include "data/LevelDataCheck.h"

namespace levels {
namespace {

// The members of a task in the order the level files list them.
constexpr const char* kTaskMembers[] = {"targetNumber",   "velocity", "activePathNumber",
                                        "ballTypeNumber", "propType", "sameBallNumber"};

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error("levels.json: " + what);
}

}  // namespace

// Copies the members by name, so others such as "level" are left out. The level must have passed
// LevelDataCheck::checkLevel() first: operator[] needs a member that exists.
std::string LevelList::levelFile(const rapidjson::Value& level) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("path");
    level["path"].Accept(writer);
    writer.Key("task");
    writer.StartArray();
    for (const rapidjson::Value& task : level["task"].GetArray()) {
        writer.StartObject();
        for (const char* name : kTaskMembers) {
            writer.Key(name);
            task[name].Accept(writer);
        }
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
    return buffer.GetString();
}

std::vector<LevelSource> LevelList::parse(const std::string& text) {
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    if (document.HasParseError()) {
        fail(std::string("not valid JSON (") +
             rapidjson::GetParseError_En(document.GetParseError()) + " at offset " +
             std::to_string(document.GetErrorOffset()) + ")");
    }
    // The order matters: HasMember() needs an object, and operator[] a member that is there.
    if (!document.IsObject() || !document.HasMember("levels") || !document["levels"].IsArray()) {
        fail("must hold a list \"levels\"");
    }
    std::vector<LevelSource> list;
    for (const rapidjson::Value& level : document["levels"].GetArray()) {
        int number = static_cast<int>(list.size()) + 1;
        std::string where = "level " + std::to_string(number);
        // The number must equal the place in the list: the third entry has to say 3, so a gap, a
        // repeat or a swap is caught at the first entry out of place.
        if (!level.IsObject() || !level.HasMember("level") || !level["level"].IsInt() ||
            level["level"].GetInt() != number) {
            fail(where + " must say \"level\": " + std::to_string(number));
        }
        if (std::string fault = LevelDataCheck::checkLevel(level); !fault.empty()) {
            fail(where + ": " + fault);
        }
        list.push_back({number, level["path"].GetInt(), levelFile(level)});
    }
    return list;
}

}  // namespace levels
