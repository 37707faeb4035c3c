/*
 * Turns level sources into the encoded files the game reads. generate() takes each path-set source
 * in number order, loads the point files it names and writes the set, then writes the levels,
 * whose set numbers it checks against the sets just written. readPointFiles() has to run before
 * writePathSet(), which takes point files from the text held in memory. The methods share no state
 * and report failure by throwing, which leaves files already written in place.
 */
#include "LevelGenerator.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "LevelList.h"
#include "PathSampler.h"
#include "PointFileWriter.h"
#include "TrackPainter.h"
#include "data/PointFileReader.h"
#include "data/StringUtil.h"

namespace levels {
namespace {

namespace fs = std::filesystem;

// Whole numbers are written without a fraction, as the path files have them.
void writeNumber(rapidjson::Writer<rapidjson::StringBuffer>& writer, double value) {
    // The bound keeps the cast within int: 12.0 is written as 12, 12.5 as 12.5, and 2e9 stays a
    // double.
    if (value == std::floor(value) && std::fabs(value) < 1e9) {
        writer.Int(static_cast<int>(value));
    } else {
        writer.Double(value);
    }
}

void writePoints(rapidjson::Writer<rapidjson::StringBuffer>& writer, const char* name,
                 const std::vector<Point>& points) {
    writer.Key(name);
    writer.StartArray();
    for (const Point& p : points) {
        writer.StartObject();
        writer.Key("x");
        writeNumber(writer, p.x);
        writer.Key("y");
        writeNumber(writer, p.y);
        writer.EndObject();
    }
    writer.EndArray();
}

}  // namespace

std::string LevelGenerator::readText(const fs::path& file) {
    // Binary, so the bytes come through unchanged; pictures are read this way too.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The map puts the files in number order, which directory_iterator does not promise. A folder that
// cannot be opened throws from the iterator.
std::map<int, fs::path> LevelGenerator::pathSetFiles(const fs::path& folder) {
    std::map<int, fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const fs::path& file = entry.path();
        if (file.extension() != ".json") continue;
        std::string stem = file.stem().string();
        // Six digits at most keep std::stoi in range, and the ban on a leading zero keeps "7" and
        // "07" from claiming the same number. It also rules out set 0.
        if (stem.empty() || stem.size() > 6 ||
            stem.find_first_not_of("0123456789") != std::string::npos || stem[0] == '0') {
            throw std::runtime_error(file.string() + ": a path set is named <number>.json");
        }
        files[std::stoi(stem)] = file;
    }
    return files;
}

// Goes by the parts of the name alone: "a/../b" is refused although it ends inside the folder,
// while "..b" is an ordinary file name.
bool LevelGenerator::isInsideName(const fs::path& name) {
    return !name.empty() && name.is_relative() &&
           std::none_of(name.begin(), name.end(),
                        [](const fs::path& part) { return part == ".."; });
}

void LevelGenerator::readPointFiles(PathSetSource& set, const fs::path& folder) {
    for (std::size_t i = 0; i < set.paths.size(); ++i) {
        PathShape& shape = set.paths[i];
        if (shape.pointFile.empty()) continue;
        const fs::path name(shape.pointFile);
        // The message counts paths from 1 and the JSON pointer from 0: index 2 gives "path 3" and
        // "/paths/2".
        const std::string where =
            "path set " + std::to_string(set.number) + " path " + std::to_string(i + 1) + ": ";
        if (!isInsideName(name)) {
            throw SourceFault(where + "the point file \"" + shape.pointFile +
                                  "\" must lie in the folder of the path set",
                              "/paths/" + std::to_string(i));
        }
        std::ifstream in(folder / name, std::ios::binary);
        if (!in) {
            throw SourceFault(where + "cannot read the point file " + (folder / name).string(),
                              "/paths/" + std::to_string(i));
        }
        std::ostringstream text;
        text << in.rdbuf();
        shape.pointText = text.str();
    }
}

PointFile LevelGenerator::pointFileOf(const PathShape& shape) {
    std::string text;
    std::istringstream lines(shape.pointText);
    // Drops blank lines and one "\r" at a line's end, then joins the rest with "\r\n" and puts
    // none after the last: "1\t2\n\n3\t4\r\n" becomes "1\t2\r\n3\t4".
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        text += (text.empty() ? "" : "\r\n") + line;
    }
    // Reading the joined text, the same that gets encoded, makes the returned points agree with
    // the written file.
    PointFileReader::Result read = PointFileReader::read(text);
    if (!read.fault.empty()) throw std::runtime_error(shape.pointFile + ": " + read.fault);
    if (read.skippedLines > 0) {
        throw std::runtime_error(shape.pointFile + ": " + std::to_string(read.skippedLines) +
                                 " lines are neither a point \"x<TAB>y\" nor a run \"x<number>\" "
                                 "or \"y<number>\"");
    }
    return {text, std::move(read.points)};
}

std::string LevelGenerator::pathSetFile(const PathSetSource& set) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("pathNumber");
    // Must match the number of p_<n> files writePathSet() writes beside this one.
    writer.Int(static_cast<int>(set.paths.size()));
    writePoints(writer, "bottomPosition", set.emplacements);
    // The game reads only the two members above; the level checker also reads where paths
    // are meant to cross.
    if (!set.crossings.empty()) writePoints(writer, "crossings", set.crossings);
    writer.EndObject();
    return buffer.GetString();
}

void LevelGenerator::writeFile(const fs::path& file, std::string_view bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file that could not be opened fails here as well, since the stream is then already in a
    // failed state.
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::vector<std::vector<engine::Vec2>> LevelGenerator::writePathSet(const PathSetSource& set,
                                                                    const fs::path& resDir) {
    const std::string number = std::to_string(set.number);
    const fs::path folder = resDir / "path_data_encode" / number;
    std::vector<std::vector<engine::Vec2>> paths;
    for (std::size_t i = 0; i < set.paths.size(); ++i) {
        const PathShape& shape = set.paths[i];
        // A path is either sampled from its shape or taken from its point file; both give the text
        // to encode and the points for the picture.
        PointFile file = shape.pointFile.empty()
                             ? PointFileWriter::write(PathSampler::sample(shape))
                             : pointFileOf(shape);
        writeFile(folder / ("p_" + std::to_string(i + 1)), StringUtil::encodeData(file.text));
        paths.push_back(std::move(file.points));
    }
    writeFile(folder / "c", StringUtil::encodeData(pathSetFile(set)));
    const fs::path picture = resDir / "path_png" / ("a_" + number + "_0.png");
    // A picture that came with the set is copied byte for byte; without one the paths are painted
    // from their points. Neither goes through encodeData().
    if (!set.picture.empty()) {
        writeFile(picture, readText(set.picture));
        return paths;
    }
    std::vector<unsigned char> png = TrackPainter::png(paths);
    // The size is passed along because PNG data contains zero bytes.
    writeFile(picture, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    return paths;
}

void LevelGenerator::writeLevel(int number, const std::string& json, const fs::path& resDir) {
    writeFile(resDir / "level_data_encode" / (std::to_string(number) + ".a"),
              StringUtil::encodeData(json));
}

LevelGenerator::Summary LevelGenerator::generate(const fs::path& sourceDir,
                                                 const fs::path& resDir) {
    Summary summary;
    std::set<int> sets;
    for (const auto& [number, file] : pathSetFiles(sourceDir / "paths")) {
        PathSetSource set = PathSetSource::parse(readText(file), number);
        readPointFiles(set, file.parent_path());
        for (const std::vector<engine::Vec2>& points : writePathSet(set, resDir)) {
            ++summary.paths;
            summary.points += points.size();
        }
        sets.insert(number);
    }
    summary.pathSets = static_cast<int>(sets.size());
    // LevelList::parse() checks the whole list before the loop starts, so a bad entry stops the
    // run before the first level file is written.
    for (const LevelSource& level : LevelList::parse(readText(sourceDir / "levels.json"))) {
        if (!sets.contains(level.pathSet)) {
            throw std::runtime_error("level " + std::to_string(level.number) +
                                     " is played on path set " + std::to_string(level.pathSet) +
                                     ", which content/levels/paths does not have");
        }
        writeLevel(level.number, level.json, resDir);
        ++summary.levels;
    }
    return summary;
}

}  // namespace levels
