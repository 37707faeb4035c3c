/*
 * Runs one input through one reader and reports a broken promise as a sentence, or "" when all
 * held. Some feeds hand the bytes straight to a parser; others write them into the workspace under
 * an asset's or a save file's name and load them the way the game does. Refusing an input is no
 * fault in itself: faults are contradictions, such as accepted values out of range, state left
 * after a refusal, two readers that disagree or a round trip that changes something. DataManager
 * and the engine's caches outlive a run, so the order of writing, restoring search paths,
 * resetting and loading matters.
 */
#include "ReaderFeeds.h"

#include <fnmatch.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <rapidjson/document.h>

#include "FuzzWorkspace.h"
#include "data/DataManager.h"
#include "data/LevelPack.h"
#include "data/PointFileReader.h"
#include "data/SaveDataFormat.h"
#include "data/StringUtil.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/render/PictureFile.h"
#include "engine/render/PictureHeader.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/BitmapFont.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ParticleSystemConfig.h"
#include "engine/scene/SpriteFrameCache.h"
#include "replay/ReplayFormat.h"

namespace {

// The level feeds count on level index 0, which loadLevel selects, being loaded from this file.
constexpr const char* kLevelOne = "level_data_encode/1.a";

// Everything the save files hold, as the game reads it back.
struct SavedValues {
    std::vector<int> stars, scores;
    int coins = 0, bestLevel = 0, currentLevel = 0;
    bool sound = false, music = false;
    // Compares member by member, so a field added here joins the round-trip check in saveFile once
    // savedValues fills it.
    bool operator==(const SavedValues&) const = default;
};

SavedValues savedValues() {
    SavedValues values;
    for (int level = 0; level < SaveDataFormat::kLevelCount; ++level) {
        values.stars.push_back(DataManager::getStarByLevel(level));
        values.scores.push_back(DataManager::getScoreByLevel(level));
    }
    values.coins = DataManager::getMyCoins();
    values.bestLevel = DataManager::getBestLevel();
    values.currentLevel = DataManager::getCurrentLevel();
    values.sound = DataManager::getSound();
    values.music = DataManager::getMusic();
    return values;
}

// Indexes both vectors without a bounds check, so it needs the kLevelCount entries that
// savedValues puts in each.
std::string checkSavedValues(const SavedValues& values) {
    for (int level = 0; level < SaveDataFormat::kLevelCount; ++level) {
        auto at = static_cast<std::size_t>(level);
        if (!SaveDataFormat::isStars(values.stars[at])) return "stars out of range after loading";
        if (values.scores[at] < 0) return "a negative score after loading";
    }
    if (!SaveDataFormat::isLevel(values.bestLevel) || !SaveDataFormat::isLevel(values.currentLevel))
        return "a saved level out of range after loading";
    return "";
}

// The limit is inclusive and holds on both sides of zero. Infinite and NaN coordinates are refused
// on their own account first.
bool isUsablePoint(const engine::Vec2& point) {
    return std::isfinite(point.x) && std::isfinite(point.y) &&
           std::fabs(point.x) <= PointFileReader::kCoordinateLimit &&
           std::fabs(point.y) <= PointFileReader::kCoordinateLimit;
}

}  // namespace

const std::vector<ReaderFeeds::Target>& ReaderFeeds::targets() {
    // Each row gives the name, the feed, the patterns of the seed assets and whether the input is
    // encoded text. The last makes the custom mutator change the decoded text in seven of eight
    // cases, so it must be true only where the reader decodes its input first. decode_data stays
    // false so that its mutations hit the raw bytes. A row without patterns gets its seeds from
    // the kept inputs alone.
    static const std::vector<Target> all{
        {"decode_data", decodeData, {"level_data_encode/*", "path_data_encode/*/*"}, false},
        {"split", split, {}, false},
        {"pack_description", packDescription, {}, false},
        {"level_file", levelFile, {"level_data_encode/*.a"}, true},
        {"path_set", pathSet, {"path_data_encode/*/c"}, true},
        {"point_file", pointFile, {"path_data_encode/*/p_*"}, true},
        {"save_file", saveFile, {}, false},
        {"sprite_sheet", spriteSheet, {"fonts/number/*.plist"}, false},
        {"bitmap_font", bitmapFont, {"*.fnt"}, false},
        {"particle_file", particleFile, {"particle/*.plist", "starsLz.plist"}, false},
        {"picture_file", pictureFile, {"ball/?.png", "bg/play_bg0.jpg"}, false},
        {"replay_file", replayFile, {}, false},
    };
    return all;
}

// The result points into the static table, so callers may keep it without owning it. An unknown
// name gives null.
const ReaderFeeds::Target* ReaderFeeds::find(std::string_view name) {
    for (const Target& target : targets()) {
        if (name == target.name) return &target;
    }
    return nullptr;
}

std::vector<std::string> ReaderFeeds::seedNames(const Target& target,
                                                const std::string& assetRoot) {
    std::vector<std::string> names;
    std::error_code error;
    // The error-code forms end the walk on a missing root or a failed step instead of throwing,
    // and the names found so far are still returned.
    for (std::filesystem::recursive_directory_iterator it(assetRoot, error), end;
         !error && it != end; it.increment(error)) {
        if (!it->is_regular_file()) continue;
        std::string name = std::filesystem::relative(it->path(), assetRoot).string();
        for (const char* pattern : target.seedPatterns) {
            // FNM_PATHNAME keeps a star from matching a slash: "*.fnt" takes a.fnt at the root but
            // not fonts/a.fnt. Stopping at the first match keeps a file that fits two patterns
            // from being listed twice.
            if (fnmatch(pattern, name.c_str(), FNM_PATHNAME) == 0) {
                names.push_back(name);
                break;
            }
        }
    }
    // Directory order is unspecified; sorting gives the same list on every machine.
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReaderFeeds::decodeData(const FuzzWorkspace&, std::string_view input) {
    std::string decoded = StringUtil::decodeData(std::string(input));
    // Compares decoded text rather than encoded text, so an input may be encoded differently from
    // what encodeData writes as long as its content survives.
    if (!decoded.empty() && StringUtil::decodeData(StringUtil::encodeData(decoded)) != decoded)
        return "encoding what was decoded does not decode to it again";
    if (!input.empty() && StringUtil::decodeData(StringUtil::encodeData(input)) != input)
        return "the input encoded does not decode to itself";
    return "";
}

std::string ReaderFeeds::split(const FuzzWorkspace&, std::string_view input) {
    if (input.empty()) return "";
    // The first byte picks a delimiter length of 0 to 3, capped by the bytes that follow. A first
    // byte of 6 gives 6 % 4 = 2, so the next two bytes are the delimiter and the rest is the text;
    // with a single byte after it, the length drops to 1 and the text is empty.
    std::size_t length =
        std::min<std::size_t>(static_cast<unsigned char>(input[0]) % 4, input.size() - 1);
    std::string_view delimiter = input.substr(1, length);
    std::string_view text = input.substr(1 + length);
    // Every piece is a stretch of the text, later pieces further on.
    std::size_t from = 0;
    for (const std::string& piece : StringUtil::split(text, delimiter)) {
        // Searching on from the end of the previous piece checks order and overlap at once. Empty
        // pieces count as faults, so neighbouring delimiters must not produce one.
        std::size_t at = text.find(piece, from);
        if (piece.empty() || at == std::string_view::npos) return "a piece that is not in the text";
        from = at + piece.size();
    }
    return "";
}

// Takes the path number from the real level asset, which the path feeds leave in place, so that
// the input lands in the folder that level names.
std::string ReaderFeeds::levelOnePathFolder(const FuzzWorkspace& workspace) {
    rapidjson::Document level;
    std::string text = StringUtil::decodeData(workspace.readAsset(kLevelOne));
    level.Parse(text.data(), text.size());
    // Text that does not parse, or a "path" that is missing or no integer, falls back to folder 1
    // instead of tripping rapidjson's type assertions.
    int path = level.IsObject() && level.HasMember("path") && level["path"].IsInt()
                   ? level["path"].GetInt()
                   : 1;
    return "path_data_encode/" + std::to_string(path) + "/";
}

// The common end of the level, path set and point file feeds. Call it after writing the input:
// restoring the search paths also forgets cached look-ups, which could otherwise still lead to the
// asset tree's file.
std::string ReaderFeeds::loadLevel(const FuzzWorkspace& workspace) {
    workspace.restoreSearchPaths();
    DataManager::resetForTests();
    DataManager::currentLevel = 0;
    DataManager::LevelLoadResult result = DataManager::loadCurrentLevelData();
    // Catches both contradictions: a playable level that carries a fault, and an unplayable one
    // that gives no reason.
    if (result.playable != result.fault.empty()) return "playable disagrees with the fault";
    int pathCount = DataManager::getCurrentPathNum();
    if (!result.playable) return pathCount == 0 ? "" : "paths left from an unplayable level";
    if (pathCount <= 0) return "a playable level without paths";
    for (int i = 0; i < pathCount; ++i) {
        const DataManager::Path& path = DataManager::getCurrentPathByIndex(i);
        if (path.size() < PointFileReader::kMinPoints || path.size() > PointFileReader::kMaxPoints)
            return "a playable path with too few or too many points";
        if (!std::all_of(path.begin(), path.end(), isUsablePoint))
            return "a playable path with a point beyond the limits";
    }
    // The results here and below are not examined; the calls are made so that a crash on accepted
    // data shows up.
    DataManager::getCurrentBottomPosition();
    {
        // The inner scope destroys the vector before the pool is cleared, so that it no longer
        // holds any tasks by then.
        engine::RefVector<MyTaskData> tasks;
        DataManager::fillCurrentAllTask(tasks);
    }
    engine::AutoreleasePool::getInstance().clear();
    return "";
}

std::string ReaderFeeds::levelFile(const FuzzWorkspace& workspace, std::string_view input) {
    workspace.write(kLevelOne, input);
    return loadLevel(workspace);
}

std::string ReaderFeeds::pathSet(const FuzzWorkspace& workspace, std::string_view input) {
    workspace.write(levelOnePathFolder(workspace) + "c", input);
    return loadLevel(workspace);
}

std::string ReaderFeeds::pointFile(const FuzzWorkspace& workspace, std::string_view input) {
    // Only the first point file is replaced; the level, the path set and any other point files
    // come from the asset tree.
    workspace.write(levelOnePathFolder(workspace) + "p_1", input);
    return loadLevel(workspace);
}

std::string ReaderFeeds::saveFile(const FuzzWorkspace& workspace, std::string_view input) {
    // The same bytes go into each save document, so one input reaches the reader of every one. A
    // .bad file left by an earlier run is removed so that runs start alike.
    for (int i = 0; i < SaveDataFormat::kDocumentCount; ++i) {
        workspace.remove(SaveDataFormat::fileName(i) + ".bad");
        workspace.write(SaveDataFormat::fileName(i), input);
    }
    workspace.restoreSearchPaths();
    DataManager::resetForTests();
    DataManager::loadConfig();
    SavedValues loaded = savedValues();
    if (std::string fault = checkSavedValues(loaded); !fault.empty()) return fault;
    // Whatever was accepted must survive being written back and read again.
    DataManager::dataUpdateFlag.fill(true);
    DataManager::saveData();
    // Without this reset the comparison could pass on values still in memory rather than on those
    // read from the files.
    DataManager::resetForTests();
    DataManager::loadConfig();
    return savedValues() == loaded ? "" : "the saved values changed on writing them back";
}

std::string ReaderFeeds::packDescription(const FuzzWorkspace& workspace, std::string_view input) {
    workspace.write(LevelPack::kDescription, input);
    const LevelPack::Description pack = LevelPack::read(workspace.folder());
    if (!pack.fault.empty()) return "";
    if (pack.levels < 1 || pack.levels > LevelPack::kMaxLevels)
        return "a pack's level count out of range was accepted";
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there and
    // be taken for control characters.
    if (pack.name.empty() || pack.name.size() > LevelPack::kMaxNameLength ||
        std::any_of(pack.name.begin(), pack.name.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        return "a pack's name that is no short line was accepted";
    const std::string folder = LevelPack::folderName(pack.name);
    // The name is free text that becomes a folder name, so the check lists what may appear;
    // slashes, dots and capitals all fail it. The whole may be at most 9 characters longer than
    // kMaxSlugLength.
    if (folder.empty() || folder == "." || folder == ".." ||
        folder.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-") != std::string::npos ||
        folder.size() > LevelPack::kMaxSlugLength + 9)
        return "a pack's name made an unsafe folder name: " + folder;
    return "";
}

std::string ReaderFeeds::spriteSheet(const FuzzWorkspace& workspace, std::string_view input) {
    const std::string name = "fonts/number/fuzz.plist";
    workspace.write(name, input);
    workspace.restoreSearchPaths();
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    // Frames from an earlier run would be counted below, so the cache has to start empty.
    cache.removeSpriteFrames();
    bool added = cache.addSpriteFramesWithFile(name);
    std::size_t count = cache.getSpriteFrameCount();
    cache.removeSpriteFrames();
    engine::AutoreleasePool::getInstance().clear();
    // An accepted sheet may hold any number of frames, even none; a refused one must leave none
    // behind.
    return added || count == 0 ? "" : "frames kept from a sheet that was refused";
}

std::string ReaderFeeds::bitmapFont(const FuzzWorkspace& workspace, std::string_view input) {
    std::string fault;
    std::optional<engine::BitmapFont> font = engine::BitmapFont::parse(input, &fault);
    if (font) {
        if (font->getPages().empty()) return "a font without pages";
        // Covers codes 0 to 255 only. Casting the page to size_t turns a negative number into a
        // huge one, so the single bounds check catches both ends.
        for (char32_t c = 0; c < 256; ++c) {
            // What is kept can be drawn, whether the font has a fault or not.
            if (const engine::BitmapFontGlyph* glyph = font->findGlyph(c);
                glyph && (static_cast<std::size_t>(glyph->page) >= font->getPages().size() ||
                          font->getPages()[static_cast<std::size_t>(glyph->page)].empty()))
                return "a glyph kept on a page the font does not name";
            font->getKerning(c, c + 1);
        }
    } else if (!fault.empty()) {
        return "a fault given for text that is not a font";
    }
    const std::string name = "fuzz.fnt";
    workspace.write(name, input);
    workspace.restoreSearchPaths();
    bool loaded = engine::BitmapFont::load(name) != nullptr;
    // The next input uses the same file name, so a cached font would answer for it instead of the
    // new text.
    engine::BitmapFont::purgeCache();
    // Loading also refuses a font whose pages leave its folder.
    const bool loadable =
        font &&
        std::all_of(font->getPages().begin(), font->getPages().end(), [](const std::string& page) {
            // An unnamed page does not prevent loading; the loop above has already checked that no
            // glyph it looked at sits on one.
            return page.empty() || engine::TextureCache::isContainedName(page);
        });
    return loaded == loadable ? "" : "loading and parsing the same text disagree";
}

std::string ReaderFeeds::particleFile(const FuzzWorkspace& workspace, std::string_view input) {
    std::optional<engine::ParticleSystemConfig> config = engine::ParticleSystemConfig::parse(input);
    if (config && config->maxParticles < 0) return "a negative particle count";
    const std::string name = "particle/fuzz.plist";
    workspace.write(name, input);
    workspace.restoreSearchPaths();
    // The RefPtr holds the system while the pool is cleared, so the pointer tested afterwards is
    // still live, and the system is let go on return.
    engine::RefPtr<engine::ParticleSystem> system(engine::ParticleSystem::create(name));
    engine::AutoreleasePool::getInstance().clear();
    // Agreement is required both ways: text that parses must give a system, and text that does not
    // must give null.
    return (system.get() != nullptr) == config.has_value() ? "" : "creating and parsing disagree";
}

std::string ReaderFeeds::pictureFile(const FuzzWorkspace&, std::string_view input) {
    using engine::PictureFile;
    const std::vector<unsigned char> bytes(input.begin(), input.end());
    const PictureFile picture = PictureFile::decode(bytes);
    std::string reason;
    // The header is read separately from the same bytes, as a second opinion on the size that
    // decoding reports.
    const std::optional<engine::PictureHeader> header =
        engine::PictureHeader::read(bytes.data(), bytes.size(), reason);
    switch (picture.fault) {
        case PictureFile::Fault::None:
            if (!header || header->width != picture.width || header->height != picture.height)
                return "pixels of another size than the header's";
            // Four bytes per pixel: a 2 x 3 picture needs 24. Widening the width first makes the
            // whole product a size_t, so it cannot overflow an int.
            if (!PictureFile::sizeIsValid(picture.width, picture.height) ||
                picture.rgba.size() != static_cast<std::size_t>(picture.width) * picture.height * 4)
                return "pixels beyond the limits or not width x height of them";
            return "";
        case PictureFile::Fault::TooLarge:
            // This fault is expected to keep the refused size in the picture, which lets the
            // refusal be checked; the other faults must leave size and pixels empty.
            return PictureFile::sizeIsValid(picture.width, picture.height)
                       ? "a picture within the limits refused as too large"
                       : "";
        default:
            return picture.rgba.empty() && picture.width == 0 && picture.height == 0
                       ? ""
                       : "pixels kept from a picture that failed";
    }
}

std::string ReaderFeeds::replayFile(const FuzzWorkspace&, std::string_view input) {
    ReplayFormat::Fault fault;
    std::optional<Replay> replay = ReplayFormat::read(input, fault);
    if (!replay) {
        const auto lines = static_cast<std::size_t>(std::count(input.begin(), input.end(), '\n'));
        if (fault.reason.empty()) return "a replay refused without a reason";
        return fault.line <= lines + 1 ? "" : "a fault on a line the file does not have";
    }
    std::uint64_t last = 0;
    for (const ReplayEvent& event : replay->events) {
        // Events may share a frame and may fall on the last one: with 5 frames, events at 0, 5, 5
        // pass, while 5, 4 fails. Outcomes below are held to the end frame but not to an order.
        if (event.frame < last || event.frame > replay->frames) return "an event out of order";
        last = event.frame;
    }
    for (const ReplayOutcome& outcome : replay->outcomes)
        if (outcome.frame > replay->frames) return "an outcome after the end";
    const std::string written = ReplayFormat::write(*replay);
    std::optional<Replay> again = ReplayFormat::read(written, fault);
    if (!again) return "a replay that was read cannot be read once written: " + fault.describe();
    // Compares the second writing with the first, not with the input, so an accepted input may be
    // laid out differently, but written text must stay stable.
    return ReplayFormat::write(*again) == written ? "" : "writing a read replay changes it";
}
