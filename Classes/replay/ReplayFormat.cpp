/*
 * Turns a recorded game into JSON lines and compares events. `write` puts the header first, merges
 * events with outcomes by frame and closes with the end line; each document goes through `line`,
 * which gives it a JSON writer of its own. The keys and words written here are the ones
 * ReplayLineReader looks for, so a change on one side needs the same change on the other.
 */
#include "replay/ReplayFormat.h"

#include <cmath>
#include <limits>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "replay/ReplayLineReader.h"

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;
using Kind = engine::ViewInput::Kind;

// Called only for the kinds `writeInput` has not already written, so whatever is not a begin, move
// or end goes out as a cancel.
const char* touchName(Kind kind) {
    switch (kind) {
        case Kind::TOUCHES_BEGIN:
            return "began";
        case Kind::TOUCHES_MOVE:
            return "moved";
        case Kind::TOUCHES_END:
            return "ended";
        default:
            return "cancelled";
    }
}

void writePoint(Writer& out, const engine::Vec2& point) {
    out.StartArray();
    out.Double(point.x);
    out.Double(point.y);
    out.EndArray();
}

// The kind has no field of its own: the reader tells it from which key is present, "key",
// "pointer", "stick" or "touch". Pointer and stick inputs must hold at least one point, since
// `front()` on an empty list is undefined.
void writeInput(Writer& out, const engine::ViewInput& input) {
    switch (input.kind) {
        case Kind::KEY:
            out.Key("key");
            out.Int(static_cast<int>(input.key));
            out.Key("down");
            out.Bool(input.pressed);
            return;
        case Kind::POINTER_MOVE:
            out.Key("pointer");
            writePoint(out, input.points.front());
            return;
        case Kind::LEFT_STICK:
            out.Key("stick");
            writePoint(out, input.points.front());
            return;
        default:
            break;
    }
    out.Key("touch");
    out.String(touchName(input.kind));
    out.Key("fingers");
    out.StartArray();
    // Ids and points are parallel lists, and the shorter one bounds the loop, so an id without a
    // point is left out. Finger 2 at (10, 20) becomes [2,10.0,20.0].
    for (std::size_t i = 0; i < input.ids.size() && i < input.points.size(); ++i) {
        out.StartArray();
        out.Int(input.ids[i]);
        out.Double(input.points[i].x);
        out.Double(input.points[i].y);
        out.EndArray();
    }
    out.EndArray();
}

void writeEvent(Writer& out, const ReplayEvent& event) {
    out.StartObject();
    out.Key("frame");
    out.Uint64(event.frame);
    switch (event.kind) {
        case ReplayEvent::Kind::INPUT:
            writeInput(out, event.input);
            break;
        case ReplayEvent::Kind::HOST:
            out.Key("host");
            out.String(event.host == Tool::HostRequest::EXIT ? "exit" : "skip_loading");
            break;
        case ReplayEvent::Kind::DRAWS:
            out.Key("draws");
            out.Int64(event.draws);
            break;
    }
    out.EndObject();
}

void writeInts(Writer& out, const char* key, const std::vector<int>& values) {
    out.Key(key);
    out.StartArray();
    for (int value : values)
        out.Int(value);
    out.EndArray();
}

void writeStart(Writer& out, const ReplayStart& start) {
    out.StartObject();
    out.Key("screen");
    out.String(start.screen == ReplayStart::Screen::LEVEL ? "level" : "loading");
    out.Key("level");
    out.Int(start.level);
    out.Key("best_level");
    out.Int(start.bestLevel);
    out.Key("coins");
    out.Int(start.coins);
    out.Key("sound");
    out.Bool(start.sound);
    out.Key("music");
    out.Bool(start.music);
    writeInts(out, "stars", start.stars);
    writeInts(out, "scores", start.scores);
    out.Key("loading_ms");
    out.Int(start.loadingMs);
    out.Key("gift_count");
    out.Int(start.giftCount);
    out.Key("visible_width");
    out.Double(start.visibleWidth);
    out.Key("desktop_controls");
    out.Bool(start.desktopControls);
    out.Key("open_level");
    out.Int(start.openLevel);
    out.Key("hints_shown");
    out.StartArray();
    for (const std::string& name : start.hintsShown)
        out.String(name.c_str(), static_cast<rapidjson::SizeType>(name.size()));
    out.EndArray();
    out.EndObject();
}

void writeHeader(Writer& out, const Replay& replay) {
    out.StartObject();
    out.Key("replay");
    out.Int(Replay::kFormatVersion);
    out.Key("fingerprint");
    out.StartObject();
    out.Key("rules");
    out.Int(replay.fingerprint.rules);
    out.Key("levels");
    out.String(replay.fingerprint.levels.c_str());
    out.EndObject();
    out.Key("seed");
    out.Int64(replay.seed);
    out.Key("start");
    writeStart(out, replay.start);
    out.EndObject();
}

void writeOutcome(Writer& out, const ReplayOutcome& outcome) {
    out.StartObject();
    out.Key("frame");
    out.Uint64(outcome.frame);
    out.Key("level");
    out.Int(outcome.level);
    out.Key("result");
    out.String(outcome.won ? "won" : "lost");
    out.Key("score");
    out.Int(outcome.score);
    out.Key("stars");
    out.Int(outcome.stars);
    out.EndObject();
}

void writeEnd(Writer& out, const Replay& replay) {
    out.StartObject();
    out.Key("frame");
    out.Uint64(replay.frames);
    out.Key("end");
    out.String(replay.ending == Replay::Ending::GAME ? "game" : "level");
    out.EndObject();
}

// One document a line.
template <class Write>
void line(std::string& text, Write&& write) {
    // A rapidjson writer takes one root value, hence a new one for each line. Its output is
    // compact and line breaks inside strings are escaped, so the newline added below is the only
    // one and the reader can split on it.
    rapidjson::StringBuffer buffer;
    Writer out(buffer);
    write(out);
    text.append(buffer.GetString(), buffer.GetSize());
    text += '\n';
}

}  // namespace

std::string ReplayFormat::Fault::describe() const {
    return line == 0 ? reason : "line " + std::to_string(line) + ": " + reason;
}

std::string ReplayFormat::write(const Replay& replay) {
    std::string text;
    line(text, [&](Writer& out) { writeHeader(out, replay); });
    // Events and outcomes interleave by frame. A level ends within step F (its frame is F)
    // and an event of frame F reaches the game after step F: the outcome comes first.
    std::size_t next = 0;
    for (const ReplayEvent& event : replay.events) {
        // With outcomes at frames 5 and 9 and events at 5 and 7, this gives outcome 5, event 5,
        // event 7, and the loop after it adds outcome 9. Both lists must already be in frame
        // order: nothing is sorted here, and the reader refuses a frame lower than the one before.
        while (next < replay.outcomes.size() && replay.outcomes[next].frame <= event.frame)
            line(text, [&](Writer& out) { writeOutcome(out, replay.outcomes[next++]); });
        line(text, [&](Writer& out) { writeEvent(out, event); });
    }
    // Outcomes later than the last event, or all of them when there are no events.
    while (next < replay.outcomes.size())
        line(text, [&](Writer& out) { writeOutcome(out, replay.outcomes[next++]); });
    // `frames` must not be below the last frame written, as the reader's order check covers the
    // end line too.
    line(text, [&](Writer& out) { writeEnd(out, replay); });
    return text;
}

std::optional<Replay> ReplayFormat::read(std::string_view text, Fault& fault) {
    return ReplayLineReader::read(text, fault);
}

// An event carries the fields of all three kinds, but only those of its own kind are compared, so
// leftovers in the others do not make two events differ. For an input, each listed field counts,
// even the key of a touch.
bool ReplayEvent::operator==(const ReplayEvent& other) const {
    if (frame != other.frame || kind != other.kind) return false;
    switch (kind) {
        case Kind::INPUT:
            return input.kind == other.input.kind && input.ids == other.input.ids &&
                   input.points == other.input.points && input.key == other.input.key &&
                   input.pressed == other.input.pressed;
        case Kind::HOST:
            return host == other.host;
        case Kind::DRAWS:
            return draws == other.draws;
    }
    return false;
}
