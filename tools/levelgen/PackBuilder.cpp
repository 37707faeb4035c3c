#include "PackBuilder.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "LevelGenerator.h"

namespace levels {

namespace fs = std::filesystem;

namespace {

// Whether `out` holds a pack this builder made: its description counts the levels (a source
// folder's lists them, and must never be built over).
bool holdsABuiltPack(const fs::path& out) {
    std::ifstream in(out / PackBuilder::kDescription, std::ios::binary);
    if (!in) return false;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    rapidjson::Document description;
    description.Parse(text.data(), text.size());
    return !description.HasParseError() && description.IsObject() &&
           description.HasMember("levels") && description["levels"].IsInt();
}

}  // namespace

void PackBuilder::prepare(const fs::path& out) {
    std::error_code error;
    if (holdsABuiltPack(out)) {
        // Files of an earlier build that this one does not write again must not linger.
        fs::remove_all(out / "res", error);
        if (error) throw std::runtime_error("cannot clear " + (out / "res").string());
        return;
    }
    if (fs::exists(out, error) && !fs::is_empty(out, error)) {
        throw std::runtime_error(out.string() +
                                 " holds other files: build a pack into a new or empty folder");
    }
    fs::create_directories(out, error);
    if (error) throw std::runtime_error("cannot make " + out.string() + ": " + error.message());
}

void PackBuilder::build(const PackSource& pack, const fs::path& out) {
    prepare(out);
    const fs::path res = out / "res";
    for (const auto& [number, set] : pack.sets)
        LevelGenerator::writePathSet(set.source, res);
    for (std::size_t i = 0; i < pack.levels.size(); ++i) {
        LevelGenerator::writeLevel(static_cast<int>(i) + 1, pack.levels[i].json, res);
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("name");
    writer.String(pack.name.c_str(), static_cast<rapidjson::SizeType>(pack.name.size()));
    writer.Key("levels");
    writer.Int(static_cast<int>(pack.levels.size()));
    // The game names the checker's command for a pack that fails, with the sources in it.
    const std::string source = fs::absolute(pack.folder).lexically_normal().string();
    writer.Key("source");
    writer.String(source.c_str(), static_cast<rapidjson::SizeType>(source.size()));
    writer.EndObject();
    std::ofstream file(out / kDescription, std::ios::binary | std::ios::trunc);
    file << buffer.GetString() << '\n';
    if (!file) throw std::runtime_error("cannot write " + (out / kDescription).string());
}

}  // namespace levels
