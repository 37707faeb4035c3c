/*
 * Gathers figures and notes in the order they are added and renders them in two forms, JSON for a
 * file and plain lines for a terminal. Neither rendering changes the report, so they can be made
 * in either order, but each holds only what was added before it.
 */
#include "FigureReport.h"

#include <rapidjson/ostreamwrapper.h>
#include <rapidjson/prettywriter.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

void FigureReport::add(const std::string& figure, double value, const std::string& unit,
                       std::optional<double> limit) {
    _figures.push_back({figure, value, unit, limit});
}

void FigureReport::note(const std::string& text) {
    _notes.push_back(text);
}

void FigureReport::noteLoad() {
    std::ifstream file("/proc/loadavg");
    double one = 0, five = 0;
    // Where the file is absent or does not start with two numbers, the report simply gets no load
    // note.
    if (file >> one >> five) {
        char line[120];
        std::snprintf(line, sizeof line, "load average of the machine: %.1f (1 min), %.1f (5 min)",
                      one, five);
        note(line);
    }
}

bool FigureReport::write(const std::string& file) const {
    std::ofstream out(file);
    rapidjson::OStreamWrapper stream(out);
    rapidjson::PrettyWriter<rapidjson::OStreamWrapper> json(stream);
    json.StartObject();
    json.Key("figures");
    json.StartArray();
    for (const Figure& figure : _figures) {
        json.StartObject();
        json.Key("figure");
        json.String(figure.figure.c_str());
        json.Key("value");
        json.Double(figure.value);
        json.Key("unit");
        json.String(figure.unit.c_str());
        // A figure without a limit has no "limit" key at all, rather than a null one.
        if (figure.limit) {
            json.Key("limit");
            json.Double(*figure.limit);
        }
        json.EndObject();
    }
    json.EndArray();
    json.Key("notes");
    json.StartArray();
    for (const std::string& text : _notes)
        json.String(text.c_str());
    json.EndArray();
    json.EndObject();
    out << "\n";
    // A file that could not be opened leaves the stream failed through all the writes above, so
    // this check covers that too.
    if (!out) std::fprintf(stderr, "cannot write %s\n", file.c_str());
    return static_cast<bool>(out);
}

std::string FigureReport::environment(const char* name) {
    const char* value = std::getenv(name);
    return std::string(name) + "=" + (value ? value : "(unset)");
}

std::string FigureReport::summary() const {
    std::string text;
    char line[64];
    for (const Figure& figure : _figures) {
        std::snprintf(line, sizeof line, ": %.2f %s", figure.value, figure.unit.c_str());
        // The name is joined as a string, so its length is not bound by the 64-byte buffer, which
        // holds only a part such as ": 16.70 ms".
        text += figure.figure + line;
        if (figure.limit) {
            std::snprintf(line, sizeof line, " (limit %.2f)", *figure.limit);
            text += line;
        }
        text += "\n";
    }
    for (const std::string& note : _notes)
        text += "  " + note + "\n";
    return text;
}
