/*
 * Parses JSON text into a RapidJSON document while keeping a map from each value's pointer to the
 * line it starts on. parse() sends the reader's events through a recorder, which names the value,
 * stores its line and hands the event on to the document. line() later looks a pointer up in that
 * map, so it answers for the latest parse(), which clears the map first.
 */
#include "JsonLines.h"

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <vector>

namespace levels {
namespace {

int lineAt(const std::string& text, std::size_t offset) {
    offset = std::min(offset, text.size());
    return 1 + static_cast<int>(
                   std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n'));
}

// Passes every event on to the document and notes, at the start of each value, where the
// reader stands in the text.
class LineRecorder {
  public:
    LineRecorder(rapidjson::Document& document, const rapidjson::StringStream& stream,
                 const std::string& text, std::map<std::string, int>& lines)
        : _document(document), _stream(stream), _text(text), _lines(lines) {}

    bool Null() { return value() && _document.Null(); }
    bool Bool(bool b) { return value() && _document.Bool(b); }
    bool Int(int i) { return value() && _document.Int(i); }
    bool Uint(unsigned u) { return value() && _document.Uint(u); }
    bool Int64(int64_t i) { return value() && _document.Int64(i); }
    bool Uint64(uint64_t u) { return value() && _document.Uint64(u); }
    bool Double(double d) { return value() && _document.Double(d); }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool copy) {
        return value() && _document.RawNumber(s, n, copy);
    }
    bool String(const char* s, rapidjson::SizeType n, bool copy) {
        return value() && _document.String(s, n, copy);
    }
    bool StartObject() {
        if (!value()) return false;
        // value() must run first, while the parent scope is on top. The new scope keeps its own
        // copy of the pointer, since _pointer changes with each value inside.
        _scopes.push_back({false, 0, _pointer, ""});
        return _document.StartObject();
    }
    bool Key(const char* s, rapidjson::SizeType n, bool copy) {
        _scopes.back().key.assign(s, n);
        return _document.Key(s, n, copy);
    }
    bool EndObject(rapidjson::SizeType n) {
        _scopes.pop_back();
        return _document.EndObject(n);
    }
    bool StartArray() {
        if (!value()) return false;
        _scopes.push_back({true, 0, _pointer, ""});
        return _document.StartArray();
    }
    bool EndArray(rapidjson::SizeType n) {
        _scopes.pop_back();
        return _document.EndArray(n);
    }

  private:
    struct Scope {
        bool array;
        int next;
        std::string pointer;
        std::string key;
    };

    // Names the value that starts here and records its line.
    bool value() {
        if (_scopes.empty()) {
            _pointer.clear();
        } else {
            Scope& scope = _scopes.back();
            // With the parent at "/paths" and next at 2 this gives "/paths/2" and moves next to 3;
            // in an object the key that Key() stored last is used.
            _pointer =
                scope.pointer + "/" + (scope.array ? std::to_string(scope.next++) : scope.key);
        }
        // The reader may already be past the value's token, but a token holds no raw line break,
        // so this is still the line it starts on. emplace keeps the first line when an object
        // repeats a key.
        _lines.emplace(_pointer, lineAt(_text, _stream.Tell()));
        return true;
    }

    rapidjson::Document& _document;
    const rapidjson::StringStream& _stream;
    const std::string& _text;
    std::map<std::string, int>& _lines;
    std::vector<Scope> _scopes;
    std::string _pointer;
};

}  // namespace

std::string JsonLines::parse(const std::string& text, rapidjson::Document& document) {
    _lines.clear();
    // The text is not NUL-terminated for the reader: a copy is.
    const std::string copy = text;
    rapidjson::StringStream stream(copy.c_str());
    rapidjson::Reader reader;
    rapidjson::ParseResult result;
    auto generate = [&](rapidjson::Document& target) {
        LineRecorder recorder(target, stream, copy, _lines);
        // Iterative: a source may nest deep without costing the stack.
        result = reader.Parse<rapidjson::kParseIterativeFlag>(stream, recorder);
        return !result.IsError();
    };
    document.Populate(generate);
    if (!result.IsError()) return "";
    // A failed Populate leaves the document's earlier value in place; this drops it.
    document.SetNull();
    return "line " + std::to_string(lineAt(copy, result.Offset())) + ": not valid JSON (" +
           rapidjson::GetParseError_En(result.Code()) + ")";
}

int JsonLines::line(const std::string& pointer) const {
    // Cuts one step per turn: "/task/4/velocity", "/task/4", "/task", then "", the whole document.
    // The pointer must be empty or start with "/", or erase() throws.
    for (std::string at = pointer;; at.erase(at.rfind('/'))) {
        if (auto found = _lines.find(at); found != _lines.end()) return found->second;
        if (at.empty()) return 1;
    }
}

}  // namespace levels
