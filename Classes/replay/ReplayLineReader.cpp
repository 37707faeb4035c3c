#include "replay/ReplayLineReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "data/LevelResults.h"
#include "engine/input/EventKeyboard.h"

namespace {

using Kind = engine::ViewInput::Kind;
using Value = rapidjson::Value;

// Also bounds coins, loading time and gift count, so that their later casts to int lose nothing.
constexpr long long kMaxScore = std::numeric_limits<int>::max();
// The highest key code accepted; `readInput` casts to the enum only after this check.
constexpr int kLastKeyCode = static_cast<int>(engine::EventKeyboard::KeyCode::KEY_PAD_RIGHT);
// Finger ids: the pointer's -1 and the small numbers views give fingers.
constexpr long long kMaxFingerId = 1000;

std::optional<Kind> touchKind(std::string_view name) {
    if (name == "began") return Kind::TOUCHES_BEGIN;
    if (name == "moved") return Kind::TOUCHES_MOVE;
    if (name == "ended") return Kind::TOUCHES_END;
    if (name == "cancelled") return Kind::TOUCHES_CANCEL;
    return std::nullopt;
}

// The member `name` of `object`, or null when it has none.
const Value& member(const Value& object, const char* name) {
    // A static null value keeps the returned reference valid after the call. Callers test the type
    // next, so an absent member is refused just like one of the wrong type.
    static const Value kNone;
    auto found = object.FindMember(name);
    return found == object.MemberEnd() ? kNone : found->value;
}

// The limit is inclusive on both sides, and whole numbers such as 12 count as well as 12.5.
bool isCoordinate(const Value& value, double limit) {
    return value.IsNumber() && std::isfinite(value.GetDouble()) &&
           std::fabs(value.GetDouble()) <= limit;
}

}  // namespace

std::optional<Replay> ReplayLineReader::read(std::string_view text, ReplayFormat::Fault& fault) {
    fault = {};
    if (text.size() > ReplayFormat::kMaxFileBytes) {
        fault.reason =
            "the file is larger than a replay can be (" + std::to_string(text.size()) + " bytes)";
        return std::nullopt;
    }
    ReplayLineReader reader(fault);
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string_view::npos) end = text.size();
        // Counted before the line is read, so faults number lines from 1 and `readLine` can
        // recognise the header.
        ++reader._line;
        if (!reader.readLine(text.substr(from, end - from))) return std::nullopt;
        // Steps over the newline. In "a\nb\n" the lines start at 0 and 2, then `from` is 4, the
        // size, and the loop ends: a final newline adds no empty line. An empty line further up is
        // read as a line and refused.
        from = end + 1;
    }
    if (reader._line == 0) {
        fault.reason = "the file is empty";
        return std::nullopt;
    }
    if (!reader._ended) {
        fault = {reader._line, "the replay stops without its end line (the file is cut short)"};
        return std::nullopt;
    }
    // A member is not moved from implicitly on return; without the move the whole replay would be
    // copied.
    return std::move(reader._replay);
}

// Returns false in all cases, so that a failed check can be written as one return statement.
bool ReplayLineReader::refuse(std::string reason) {
    _fault = {_line, std::move(reason)};
    return false;
}

bool ReplayLineReader::readLine(std::string_view line) {
    // Checked before parsing, so an overlong line costs no parse. The newline is not counted: 4096
    // bytes pass, 4097 do not.
    if (line.size() > ReplayFormat::kMaxLineBytes) return refuse("the line is too long");
    if (_ended) return refuse("a line after the end line");
    rapidjson::Document document;
    // The length is passed because the view has no terminator at the end of the line. Anything but
    // white space after the first value is a parse error, so two objects on one line are refused.
    document.Parse(line.data(), line.size());
    if (document.HasParseError() || !document.IsObject())
        return refuse("not a JSON object on one line");
    return _line == 1 ? readHeader(document) : readBody(document);
}

// Both bounds are inclusive, and `out` is left untouched on failure. A number written as 5.0 is
// refused, since rapidjson holds it as a double, and so is one beyond 64 signed bits.
bool ReplayLineReader::intField(const Value& object, const char* name, long long min, long long max,
                                long long& out) {
    auto found = object.FindMember(name);
    if (found == object.MemberEnd()) return refuse(std::string("no \"") + name + "\"");
    const Value& value = found->value;
    if (!value.IsInt64() || value.GetInt64() < min || value.GetInt64() > max)
        return refuse(std::string("\"") + name + "\" is not a whole number from " +
                      std::to_string(min) + " to " + std::to_string(max));
    out = value.GetInt64();
    return true;
}

bool ReplayLineReader::boolField(const Value& object, const char* name, bool& out) {
    auto found = object.FindMember(name);
    if (found == object.MemberEnd() || !found->value.IsBool())
        return refuse(std::string("\"") + name + "\" is not true or false");
    out = found->value.GetBool();
    return true;
}

// The limit is tested on the double values, before they are narrowed to float.
bool ReplayLineReader::pointField(const Value& object, const char* name, double limit,
                                  engine::Vec2& out) {
    const Value& value = member(object, name);
    if (!value.IsArray() || value.Size() != 2 || !isCoordinate(value[0], limit) ||
        !isCoordinate(value[1], limit))
        return refuse(std::string("\"") + name + "\" is not two numbers within " +
                      std::to_string(static_cast<long long>(limit)));
    out = {value[0].GetFloat(), value[1].GetFloat()};
    return true;
}

bool ReplayLineReader::readHeader(const Value& line) {
    long long version = 0, rules = 0, seed = 0;
    if (!line.HasMember("replay")) return refuse("the first line is not a replay's header");
    if (!intField(line, "replay", 1, 1000, version)) return false;
    // Tested ahead of the other fields, so a file of another format is refused for its format and
    // not for some field it lacks or holds differently.
    if (version != Replay::kFormatVersion)
        return refuse("a replay of format " + std::to_string(version) + "; this game reads " +
                      std::to_string(Replay::kFormatVersion));
    auto fingerprint = line.FindMember("fingerprint");
    if (fingerprint == line.MemberEnd() || !fingerprint->value.IsObject())
        return refuse("no \"fingerprint\" object");
    if (!intField(fingerprint->value, "rules", 0, 1000000, rules)) return false;
    auto levels = fingerprint->value.FindMember("levels");
    if (levels == fingerprint->value.MemberEnd() || !levels->value.IsString())
        return refuse("the fingerprint has no \"levels\" text");
    _replay.fingerprint = {static_cast<int>(rules), levels->value.GetString()};
    // The bounds are those of the platform's `long`: where that has 32 bits, a larger seed is
    // refused here instead of being cut by the cast.
    if (!intField(line, "seed", std::numeric_limits<long>::min(), std::numeric_limits<long>::max(),
                  seed))
        return false;
    _replay.seed = static_cast<long>(seed);
    auto start = line.FindMember("start");
    if (start == line.MemberEnd() || !start->value.IsObject()) return refuse("no \"start\" object");
    return readStart(start->value);
}

// Accepts lists shorter than the number of levels, even empty ones. Values are appended as they
// are checked, so a refusal can leave part of the list in `out`; `read` then returns nothing and
// the partial replay is dropped.
bool ReplayLineReader::levelList(const Value& start, const char* name, int max,
                                 std::vector<int>& out) {
    const Value& list = member(start, name);
    if (!list.IsArray() || list.Size() > LevelResults::kLevelCount)
        return refuse(std::string("\"") + name + "\" is not a list of at most 70 numbers");
    for (const Value& value : list.GetArray()) {
        // `IsInt` has to come first, as `GetInt` may only be called on a value that holds an int.
        if (!value.IsInt() || value.GetInt() < 0 || value.GetInt() > max)
            return refuse(std::string("\"") + name + "\" holds a number out of range");
        out.push_back(value.GetInt());
    }
    return true;
}

bool ReplayLineReader::hintNames(const Value& start, std::vector<std::string>& out) {
    constexpr unsigned kMaxNames = 64, kMaxLength = 64;
    const Value& list = member(start, "hints_shown");
    if (!list.IsArray() || list.Size() > kMaxNames)
        return refuse("\"hints_shown\" is not a list of at most 64 names");
    for (const Value& value : list.GetArray()) {
        // The minimum length is tested separately because `all_of` is true for an empty name.
        // "level_2" passes; "Level-2" fails on the capital and on the hyphen.
        const bool named =
            value.IsString() && value.GetStringLength() >= 1 &&
            value.GetStringLength() <= kMaxLength &&
            std::all_of(value.GetString(), value.GetString() + value.GetStringLength(), [](char c) {
                return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
            });
        if (!named)
            return refuse("\"hints_shown\" holds a name that is not 1 to 64 of a-z, 0-9 and _");
        out.emplace_back(value.GetString(), value.GetStringLength());
    }
    return true;
}

bool ReplayLineReader::readStart(const Value& start) {
    ReplayStart& s = _replay.start;
    const Value& screen = member(start, "screen");
    if (!screen.IsString() || (screen != "loading" && screen != "level"))
        return refuse("the start's \"screen\" is neither \"loading\" nor \"level\"");
    s.screen = screen == "level" ? ReplayStart::Screen::LEVEL : ReplayStart::Screen::LOADING;
    long long level = 0, best = 0, coins = 0, loading = 0, gifts = 0, open = 0;
    // The chain stops at the first failure, which keeps that field's reason: a later refusal would
    // overwrite it. Whole numbers go into wide locals and are narrowed below, once the ranges are
    // known to fit an int. Coins may be negative; the other numbers here may not, except a gift
    // count of -1.
    if (!intField(start, "level", 1, LevelResults::kLevelCount, level) ||
        !intField(start, "best_level", 1, LevelResults::kLevelCount, best) ||
        !intField(start, "coins", std::numeric_limits<int>::min(), kMaxScore, coins) ||
        !intField(start, "loading_ms", 0, kMaxScore, loading) ||
        !intField(start, "gift_count", -1, kMaxScore, gifts) ||
        !intField(start, "open_level", 0, LevelResults::kLevelCount, open) ||
        !boolField(start, "sound", s.sound) || !boolField(start, "music", s.music) ||
        !boolField(start, "desktop_controls", s.desktopControls) ||
        !levelList(start, "stars", 3, s.stars) ||
        !levelList(start, "scores", std::numeric_limits<int>::max(), s.scores) ||
        !hintNames(start, s.hintsShown))
        return false;
    const Value& width = member(start, "visible_width");
    // The range is stated and then negated, so a value that compares false with everything would
    // be refused as well.
    if (!width.IsNumber() || !(width.GetDouble() >= 1 && width.GetDouble() <= 10000))
        return refuse("the start's \"visible_width\" is not a width from 1 to 10000");
    s.visibleWidth = width.GetFloat();
    s.level = static_cast<int>(level);
    s.bestLevel = static_cast<int>(best);
    s.coins = static_cast<int>(coins);
    s.loadingMs = static_cast<int>(loading);
    s.giftCount = static_cast<int>(gifts);
    s.openLevel = static_cast<int>(open);
    return true;
}

bool ReplayLineReader::readBody(const Value& line) {
    long long frame = 0;
    if (!intField(line, "frame", 0, static_cast<long long>(ReplayFormat::kMaxFrame), frame))
        return false;
    const auto at = static_cast<std::uint64_t>(frame);
    // Equal frames are allowed, because an outcome and several events can share one. After frame 7
    // another 7 passes and 6 is refused.
    if (at < _lastFrame)
        return refuse("frame " + std::to_string(at) + " comes after frame " +
                      std::to_string(_lastFrame));
    _lastFrame = at;
    // The order of these tests settles a line with several known members: "end" wins over
    // "result", and both win over the events. Members that nobody asks for are ignored.
    if (line.HasMember("end")) return readEnd(line, at);
    if (line.HasMember("result")) return readOutcome(line, at);
    ReplayEvent event;
    event.frame = at;
    if (line.HasMember("host")) {
        if (!readHost(line, event)) return false;
    } else if (line.HasMember("draws")) {
        long long draws = 0;
        if (!intField(line, "draws", 1, ReplayFormat::kMaxDraws, draws)) return false;
        event.kind = ReplayEvent::Kind::DRAWS;
        event.draws = static_cast<long>(draws);
    } else if (!readInput(line, event)) {
        return false;
    }
    // Reached only once the event has been read in full, so no half-filled event enters the list.
    _replay.events.push_back(std::move(event));
    return true;
}

bool ReplayLineReader::readHost(const Value& line, ReplayEvent& event) {
    const Value& host = member(line, "host");
    if (!host.IsString() || (host != "skip_loading" && host != "exit"))
        return refuse("\"host\" is neither \"skip_loading\" nor \"exit\"");
    event.kind = ReplayEvent::Kind::HOST;
    event.host = host == "exit" ? Tool::HostRequest::EXIT : Tool::HostRequest::SKIP_LOADING;
    return true;
}

// The first member found decides the kind, in the order touch, key, pointer, stick. Pointer and
// stick share the last step, which stores their single point and leaves `ids` empty.
bool ReplayLineReader::readInput(const Value& line, ReplayEvent& event) {
    engine::ViewInput& input = event.input;
    if (line.HasMember("touch")) return readTouch(line, input);
    if (line.HasMember("key")) {
        long long code = 0;
        if (!intField(line, "key", 0, kLastKeyCode, code) ||
            !boolField(line, "down", input.pressed))
            return false;
        input.kind = Kind::KEY;
        input.key = static_cast<engine::EventKeyboard::KeyCode>(code);
        return true;
    }
    engine::Vec2 point;
    if (line.HasMember("pointer")) {
        input.kind = Kind::POINTER_MOVE;
        if (!pointField(line, "pointer", ReplayFormat::kMaxCoordinate, point)) return false;
    } else if (line.HasMember("stick")) {
        input.kind = Kind::LEFT_STICK;
        // Each axis of the stick runs from -1 to 1: (0.5, -1) passes, (1.2, 0) does not.
        if (!pointField(line, "stick", 1, point)) return false;
    } else {
        return refuse("a line that is no event, result or end");
    }
    input.points = {point};
    return true;
}

bool ReplayLineReader::readTouch(const Value& line, engine::ViewInput& input) {
    const Value& name = member(line, "touch");
    // A "touch" that is absent or not text gives an empty kind, and so shares the refusal of an
    // unknown word.
    std::optional<Kind> kind =
        name.IsString() ? touchKind(name.GetString()) : std::optional<Kind>();
    if (!kind) return refuse("\"touch\" is not began, moved, ended or cancelled");
    input.kind = *kind;
    const Value& fingers = member(line, "fingers");
    if (!fingers.IsArray() || fingers.Empty() || fingers.Size() > ReplayFormat::kMaxFingers)
        return refuse("\"fingers\" is not a list of 1 to 10 fingers");
    for (const Value& finger : fingers.GetArray()) {
        // The size is tested before the elements are indexed, and each type before its value is
        // read. The id -1 is let through for the pointer.
        if (!finger.IsArray() || finger.Size() != 3 || !finger[0].IsInt() ||
            finger[0].GetInt() < -1 || finger[0].GetInt() > kMaxFingerId ||
            !isCoordinate(finger[1], ReplayFormat::kMaxCoordinate) ||
            !isCoordinate(finger[2], ReplayFormat::kMaxCoordinate))
            return refuse("a finger that is not [id, x, y] within the limits");
        // Id and point are added together, so the same index in both lists means the same finger.
        input.ids.push_back(finger[0].GetInt());
        input.points.emplace_back(finger[1].GetFloat(), finger[2].GetFloat());
    }
    return true;
}

bool ReplayLineReader::readOutcome(const Value& line, std::uint64_t frame) {
    ReplayOutcome outcome;
    outcome.frame = frame;
    long long level = 0, score = 0, stars = 0;
    const Value& result = member(line, "result");
    if (!result.IsString() || (result != "won" && result != "lost"))
        return refuse("\"result\" is neither \"won\" nor \"lost\"");
    // The three numbers are checked as long long first; their ranges all fit an int, so the casts
    // below are exact.
    if (!intField(line, "level", 1, LevelResults::kLevelCount, level) ||
        !intField(line, "score", 0, kMaxScore, score) || !intField(line, "stars", 0, 3, stars))
        return false;
    outcome.won = result == "won";
    outcome.level = static_cast<int>(level);
    outcome.score = static_cast<int>(score);
    outcome.stars = static_cast<int>(stars);
    _replay.outcomes.push_back(outcome);
    return true;
}

bool ReplayLineReader::readEnd(const Value& line, std::uint64_t frame) {
    const Value& end = member(line, "end");
    if (!end.IsString() || (end != "game" && end != "level"))
        return refuse("\"end\" is neither \"game\" nor \"level\"");
    _replay.ending = end == "game" ? Replay::Ending::GAME : Replay::Ending::LEVEL;
    // On the end line "frame" is the number of frames played. `readBody` has already checked that
    // it is not below the frame of an earlier line.
    _replay.frames = frame;
    // From here on `readLine` refuses any further line, and `read` accepts the file once the text
    // runs out.
    _ended = true;
    return true;
}
