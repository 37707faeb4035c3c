/*
 * Builds the XML as one growing string: each call appends whole lines, indented four spaces for
 * each open dictionary. The caller keeps the order, giving a key before its value, or using entry
 * to write both. Text passes through escaping on its way in, and finish closes the document only
 * when the dictionaries balance.
 */
#include "PlistWriter.h"

#include <cstdio>
#include <stdexcept>

namespace {

// One pass over the input, so the ampersands of the inserted entities are not escaped again.
std::string escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

PlistWriter::PlistWriter()
    : _text("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n") {}

void PlistWriter::line(std::string_view text) {
    _text.append(static_cast<size_t>(_depth) * 4, ' ');
    _text += text;
    _text += '\n';
}

void PlistWriter::beginDict() {
    line("<dict>");
    ++_depth;
}

void PlistWriter::endDict() {
    // The depth drops first so that the closing tag lines up with its opening one.
    --_depth;
    line("</dict>");
}

void PlistWriter::key(std::string_view name) {
    line("<key>" + escaped(name) + "</key>");
}

void PlistWriter::string(std::string_view value) {
    line("<string>" + escaped(value) + "</string>");
}

void PlistWriter::integer(long long value) {
    line("<integer>" + std::to_string(value) + "</integer>");
}

void PlistWriter::real(double value) {
    char text[32];
    // Negative zero compares equal to 0, so this prints it as 0 rather than -0.
    std::snprintf(text, sizeof text, "%.6g", value == 0 ? 0.0 : value);
    line(std::string("<real>") + text + "</real>");
}

void PlistWriter::entry(std::string_view name, double value) {
    key(name);
    real(value);
}

void PlistWriter::entry(std::string_view name, std::string_view value) {
    key(name);
    string(value);
}

std::string PlistWriter::finish() {
    if (_depth != 0) throw std::logic_error("property list left a dictionary open");
    return _text + "</plist>\n";
}
