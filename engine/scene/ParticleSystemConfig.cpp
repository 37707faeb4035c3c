/*
 * Turns a property-list XML file into the settings a particle system runs on. The loader finds the
 * file, has the parser read its root dictionary, then checks the picture name and makes it a path
 * beside the file. Numeric entries are read with a fallback, so a missing one keeps its default
 * instead of failing the load. Errors are logged through a set of file names that all loads share.
 */
#include "engine/scene/ParticleSystemConfig.h"

#include <pugixml.hpp>

#include <cmath>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// The root dictionary's scalar entries by key; nested dictionaries and arrays are ignored.
class PlistValues {
  public:
    // The stored nodes are handles into the caller's document, which must outlive this object. A
    // later duplicate key replaces the earlier one, and a key with nothing after it is skipped.
    explicit PlistValues(const pugi::xml_node& dict) {
        for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
            pugi::xml_node value = key.next_sibling();
            if (value) _values[key.text().get()] = value;
        }
    }

    float number(const char* key, float fallback) const {
        pugi::xml_node value = find(key);
        if (!value) return fallback;
        std::string_view kind = value.name();
        if (kind == "true") return 1;
        if (kind == "false") return 0;
        // Nested dictionaries and arrays end here with the fallback. A string holding a number
        // counts too: "12.5" in a string element gives 12.5.
        if (kind != "real" && kind != "integer" && kind != "string") return fallback;
        double parsed = value.text().as_double(fallback);
        return std::isfinite(parsed) ? static_cast<float>(parsed) : fallback;
    }
    std::string text(const char* key) const {
        pugi::xml_node value = find(key);
        return value && std::string_view(value.name()) == "string" ? value.text().get() : "";
    }

  private:
    pugi::xml_node find(const char* key) const {
        auto it = _values.find(key);
        return it == _values.end() ? pugi::xml_node() : it->second;
    }

    std::unordered_map<std::string, pugi::xml_node> _values;
};

// The channel name is appended to the prefix, so "startColorVariance" reads
// "startColorVarianceRed" and so on; each channel falls back on its own.
Color4F color(const PlistValues& values, const std::string& prefix, Color4F fallback) {
    return {values.number((prefix + "Red").c_str(), fallback.r),
            values.number((prefix + "Green").c_str(), fallback.g),
            values.number((prefix + "Blue").c_str(), fallback.b),
            values.number((prefix + "Alpha").c_str(), fallback.a)};
}

// Effects are made again and again (a burst per result star): each file is reported once.
std::unordered_set<std::string>& reportedFiles() {
    static std::unordered_set<std::string> files;
    return files;
}

}  // namespace

void ParticleSystemConfig::forgetReported() {
    reportedFiles().clear();
}

std::optional<ParticleSystemConfig> ParticleSystemConfig::parse(std::string_view xml) {
    pugi::xml_document document;
    if (!document.load_buffer(xml.data(), xml.size())) return std::nullopt;
    pugi::xml_node dict = document.child("plist").child("dict");
    if (!dict) return std::nullopt;
    PlistValues values(dict);
    ParticleSystemConfig c;
    // Particles are reserved up front: a count far beyond any effect's is refused.
    float count = values.number("maxParticles", 0);
    // The fraction is cut off, so 250.7 gives 250. A negative count or one above 100000 becomes 0:
    // the file still loads, but the system never has room to emit.
    c.maxParticles = count >= 0 && count <= 1e5f ? static_cast<int>(count) : 0;
    // A negative duration keeps the system emitting until it is stopped, since its update compares
    // the elapsed time only with durations from 0 up.
    c.duration = values.number("duration", c.duration);
    c.emissionRate = std::max(0.f, values.number("emissionRate", c.emissionRate));
    c.life = values.number("life", c.life);
    c.lifeVar = values.number("lifeVariance", c.lifeVar);
    c.speed = values.number("speed", c.speed);
    c.speedVar = values.number("speedVariance", c.speedVar);
    c.angle = values.number("angle", c.angle);
    c.angleVar = values.number("angleVariance", c.angleVar);
    c.gravity = {values.number("gravityX", 0), values.number("gravityY", 0)};
    c.positionVar = {values.number("positionVarianceX", 0), values.number("positionVarianceY", 0)};
    c.startColor = color(values, "startColor", c.startColor);
    c.startColorVar = color(values, "startColorVariance", c.startColorVar);
    c.endColor = color(values, "endColor", c.endColor);
    c.endColorVar = color(values, "endColorVariance", c.endColorVar);
    c.startSize = values.number("startSize", c.startSize);
    c.startSizeVar = values.number("startSizeVariance", c.startSizeVar);
    // A value equal to kInfinite makes each particle keep its start size, and endSizeVar is then
    // unused.
    c.endSize = values.number("endSize", c.endSize);
    c.endSizeVar = values.number("endSizeVariance", c.endSizeVar);
    c.startSpin = values.number("startSpin", c.startSpin);
    c.startSpinVar = values.number("startSpinVariance", c.startSpinVar);
    c.endSpin = values.number("endSpin", c.endSpin);
    c.endSpinVar = values.number("endSpinVariance", c.endSpinVar);
    // Only exactly 1 (or a true element) selects relative; a missing entry or any other number
    // means free.
    c.positionType = values.number("positionType", 0) == 1 ? ParticlePositionType::RELATIVE
                                                           : ParticlePositionType::FREE;
    c.additive = values.text("blend") == "additive";
    c.textureFileName = values.text("textureFileName");
    return c;
}

std::optional<ParticleSystemConfig> ParticleSystemConfig::load(const std::string& plistFile) {
    FileUtils& files = FileUtils::getInstance();
    std::string fullPath = files.fullPathForFilename(plistFile);
    std::optional<ParticleSystemConfig> config;
    if (!fullPath.empty()) config = parse(files.getStringFromFile(fullPath));
    std::unordered_set<std::string>& reported = reportedFiles();
    if (!config) {
        // insert reports true only for a name not yet in the set, so one file logs a single error,
        // of either kind, until forgetReported.
        if (reported.insert(plistFile).second) {
            ENGINE_LOG_ERROR("ParticleSystem", "cannot read the particle file \"%s\"",
                             plistFile.c_str());
        }
        return std::nullopt;
    }
    // Must come before the join below, which would turn an empty name into the folder's own path
    // and so into a picture to load.
    if (config->textureFileName.empty()) return config;
    if (!TextureCache::isContainedName(config->textureFileName)) {
        if (reported.insert(plistFile).second) {
            ENGINE_LOG_ERROR("ParticleSystem",
                             "the particle file \"%s\" names a picture outside its folder: \"%s\"",
                             plistFile.c_str(), config->textureFileName.c_str());
        }
        config->textureMissing = true;
        // With the name empty, ParticleSystem::init skips the texture step that would overwrite
        // textureMissing, so the flag survives and draw shows nothing.
        config->textureFileName.clear();
        return config;
    }
    // "fx/a.plist" naming "dot.png" gives "fx/dot.png". Without a slash, npos + 1 wraps to 0, the
    // folder part is empty and the name stays as it is.
    config->textureFileName =
        fullPath.substr(0, fullPath.find_last_of('/') + 1) + config->textureFileName;
    return config;
}

}  // namespace engine
