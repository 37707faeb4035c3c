/*
 * Turns the JSON text of a path set into a PathSetSource, checking it on the way down from
 * document to paths, segments and points. Each level hands the next a Where that has grown by one
 * step, so a fault deep inside still names its place. The first fault ends the reading: it is
 * thrown as a SourceFault, and no partly filled set is returned. Point files are only named here;
 * their text and the set's picture stay empty.
 */
#include "PathSetSource.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cmath>
#include <stdexcept>

namespace levels {
namespace {

// Where in a source a value lies: in words for the message, as a JSON pointer for its line.
struct Where {
    std::string text;
    std::string pointer;

    // Returns a longer copy and leaves this one as it was, so one parent serves all its children.
    // Words count from 1 and pointer steps from 0: the second segment of the first path of set 3
    // reads "path set 3 path 1 segment 2" and points to "/paths/0/segments/1".
    Where operator()(const std::string& words, const std::string& step) const {
        return {text + " " + words, pointer + "/" + step};
    }
};

// Never returns, which the checks rely on: the lines after them use the value without testing it
// again.
[[noreturn]] void fail(const Where& where, const std::string& what) {
    throw SourceFault(where.text + ": " + what, where.pointer);
}

// `object` must be a JSON object, so callers check IsObject() first. Null means the name is
// absent; a member written as JSON null is still found and left to the caller's type check.
const rapidjson::Value* member(const rapidjson::Value& object, const char* name) {
    auto found = object.FindMember(name);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

// A fault points to the enclosing object, not to the member, which may not exist.
double number(const rapidjson::Value& object, const char* name, const Where& where) {
    const rapidjson::Value* value = member(object, name);
    if (!value || !value->IsNumber() || !std::isfinite(value->GetDouble())) {
        fail(where, std::string("\"") + name + "\" must be a number");
    }
    return value->GetDouble();
}

double positive(const rapidjson::Value& object, const char* name, const Where& where) {
    double value = number(object, name, where);
    if (value <= 0) fail(where, std::string("\"") + name + "\" must be above 0");
    return value;
}

Point point(const rapidjson::Value& value, const Where& where) {
    if (!value.IsArray() || value.Size() != 2 || !value[0].IsNumber() || !value[1].IsNumber()) {
        fail(where, "a point is written [x, y]");
    }
    return {value[0].GetDouble(), value[1].GetDouble()};
}

// An absent list is an empty one, but a member of another type is a fault. A bad entry keeps the
// parent's words and is told apart by its pointer alone, such as "/crossings/1".
std::vector<Point> points(const rapidjson::Value& object, const char* name, const Where& where) {
    std::vector<Point> list;
    const rapidjson::Value* array = member(object, name);
    if (!array) return list;
    if (!array->IsArray()) fail(where, std::string("\"") + name + "\" must be a list of points");
    for (rapidjson::SizeType i = 0; i < array->Size(); ++i)
        list.push_back(
            point((*array)[i], {where.text, where.pointer + "/" + name + "/" + std::to_string(i)}));
    return list;
}

// The key that names the kind also carries its first value: {"arc": 100, "turn": 90} is an arc of
// radius 100. Keys are tried in the order line, arc, spiral, bezier, and the first one present
// decides; other keys are ignored.
Segment segment(const rapidjson::Value& value, const Where& where) {
    if (!value.IsObject()) fail(where, "a segment is an object");
    Segment piece;
    if (member(value, "line")) {
        piece.kind = Segment::Kind::Line;
        piece.length = positive(value, "line", where);
    } else if (member(value, "arc")) {
        piece.kind = Segment::Kind::Arc;
        piece.radius = positive(value, "arc", where);
        piece.turn = number(value, "turn", where);
    } else if (member(value, "spiral")) {
        piece.kind = Segment::Kind::Spiral;
        piece.radius = positive(value, "spiral", where);
        piece.endRadius = positive(value, "to", where);
        piece.turn = number(value, "turn", where);
    } else if (const rapidjson::Value* controls = member(value, "bezier")) {
        piece.kind = Segment::Kind::Bezier;
        if (!controls->IsArray() || controls->Size() != 3) {
            fail(where, "\"bezier\" lists two control points and the end point");
        }
        for (rapidjson::SizeType i = 0; i < 3; ++i)
            piece.controls[i] = point((*controls)[i], where);
    } else {
        fail(where, "a segment is a \"line\", \"arc\", \"spiral\" or \"bezier\"");
    }
    // PathSampler derives its step count from the angle turned, so a turn of 0 would give no steps
    // and a piece without length.
    if ((piece.kind == Segment::Kind::Arc || piece.kind == Segment::Kind::Spiral) &&
        piece.turn == 0) {
        fail(where, "\"turn\" must not be 0");
    }
    return piece;
}

PathShape shape(const rapidjson::Value& value, const Where& where) {
    if (!value.IsObject()) fail(where, "a path is an object");
    PathShape path;
    // A point file takes precedence: "start", "heading" and "segments" are then not even looked
    // at.
    if (const rapidjson::Value* file = member(value, "points")) {
        if (!file->IsString() || file->GetStringLength() == 0) {
            fail(where, "\"points\" names the path's point file");
        }
        path.pointFile = file->GetString();
        return path;
    }
    const rapidjson::Value* start = member(value, "start");
    if (!start) fail(where, "\"start\" is missing");
    path.start = point(*start, where);
    path.heading = number(value, "heading", where);
    const rapidjson::Value* segments = member(value, "segments");
    if (!segments || !segments->IsArray() || segments->Empty()) {
        fail(where, "\"segments\" must list the pieces of the path");
    }
    for (rapidjson::SizeType i = 0; i < segments->Size(); ++i) {
        path.segments.push_back(segment((*segments)[i], where("segment " + std::to_string(i + 1),
                                                              "segments/" + std::to_string(i))));
    }
    return path;
}

}  // namespace

SourceFault::SourceFault(const std::string& what, std::string at)
    : std::runtime_error(what), pointer(std::move(at)) {}

PathSetSource PathSetSource::parse(const std::string& text, int number) {
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    if (document.HasParseError()) {
        // The document has no values to point to yet, so the pointer is "", the whole file, and
        // the message carries the offset.
        fail({"path set " + std::to_string(number), ""},
             std::string("not valid JSON (") +
                 rapidjson::GetParseError_En(document.GetParseError()) + " at offset " +
                 std::to_string(document.GetErrorOffset()) + ")");
    }
    return fromDocument(document, number);
}

PathSetSource PathSetSource::fromDocument(const rapidjson::Value& document, int number) {
    const Where where{"path set " + std::to_string(number), ""};
    if (!document.IsObject()) fail(where, "must be a JSON object");
    PathSetSource set;
    set.number = number;
    // The name is optional: if it is missing or not a string, it stays empty without a fault.
    if (const rapidjson::Value* name = member(document, "name"); name && name->IsString()) {
        set.name = name->GetString();
    }
    set.emplacements = points(document, "emplacements", where);
    set.crossings = points(document, "crossings", where);
    const rapidjson::Value* paths = member(document, "paths");
    if (!paths || !paths->IsArray() || paths->Empty()) fail(where, "\"paths\" must list paths");
    for (rapidjson::SizeType i = 0; i < paths->Size(); ++i) {
        set.paths.push_back(shape(
            (*paths)[i], where("path " + std::to_string(i + 1), "paths/" + std::to_string(i))));
    }
    return set;
}

}  // namespace levels
