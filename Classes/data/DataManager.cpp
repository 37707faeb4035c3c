/*
 * Keeps two separate stores in static members: the level being played, and the saved results and
 * settings. `loadCurrentLevelData` follows `currentLevel` and replaces the level store as a whole,
 * while `loadConfig` reads all saves first and then turns each into a checked document or a
 * default. Setters change the documents in memory and raise a changed flag; `saveData` later
 * writes the flagged ones and lowers the flags of those that succeeded. `hasLoadedConfig` gates
 * access to the documents, so `setProgressFolder` and then `loadConfig` come first. Once
 * `_notSavingReason` is filled, play goes on in memory alone.
 */
#include "data/DataManager.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <filesystem>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "data/DamagedCopies.h"
#include "data/LevelDataReader.h"
#include "data/StringUtil.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

int DataManager::currentLevel = 0;
int DataManager::hasLoadedLevelData = -1;
rapidjson::Document DataManager::_currentLevelData;
rapidjson::Document DataManager::_currentPathData;
std::vector<DataManager::Path> DataManager::_paths;
std::array<rapidjson::Document, SaveDataFormat::kDocumentCount> DataManager::data;
std::array<bool, SaveDataFormat::kDocumentCount> DataManager::dataUpdateFlag{};
bool DataManager::hasLoadedConfig = false;
bool DataManager::isSound = true;
bool DataManager::isMusic = true;
int DataManager::selectedBigLevelIndex = -1;
// Doubles as the switch for saving: empty means saving is on, any text means it is off.
std::string DataManager::_notSavingReason;
std::string DataManager::_progressFolder;
rapidjson::Document DataManager::_playerSettings;
bool DataManager::_playerSettingsChanged = false;
bool DataManager::_savingNoticeTaken = false;

namespace {

constexpr const char* kTag = "DataManager";
// Parsing without recursion: a save file is the player's data and may nest arbitrarily deep.
constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag;

// Swapping with a fresh document hands over the allocator too, so the old tree's memory goes when
// `fresh` leaves scope. What remains is a JSON null, which the level getters recognise through
// `IsObject`.
void emptyDocument(rapidjson::Document& document) {
    rapidjson::Document fresh;
    document.Swap(fresh);
}

// Every entry must already be an int, because `GetInt` asserts the type instead of converting.
std::vector<int> intList(const rapidjson::Value& array) {
    std::vector<int> list;
    for (const rapidjson::Value& entry : array.GetArray())
        list.push_back(entry.GetInt());
    return list;
}

// The leading decimal integer of `text` after white space, clamped to int; 0 when there is none.
int readDecimal(std::string_view text) {
    std::size_t i = text.find_first_not_of(" \t\n\v\f\r");
    if (i == std::string_view::npos) return 0;
    bool negative = text[i] == '-';
    if (text[i] == '-' || text[i] == '+') ++i;
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        // The cap is one above INT_MAX so that INT_MIN survives the later negation. However many
        // digits follow, `value` stays at 2147483648: "99999999999" ends as 2147483647 and
        // "-99999999999" as -2147483648, with no overflow in between.
        value = std::min(value * 10 + (text[i] - '0'), static_cast<long long>(INT_MAX) + 1);
    }
    return static_cast<int>(std::clamp(negative ? -value : value, static_cast<long long>(INT_MIN),
                                       static_cast<long long>(INT_MAX)));
}

}  // namespace

void DataManager::clearLevelData() {
    emptyDocument(_currentLevelData);
    emptyDocument(_currentPathData);
    _paths.clear();
    hasLoadedLevelData = -1;
}

DataManager::LevelLoadResult DataManager::loadCurrentLevelData() {
    // The test against -1 keeps a `currentLevel` of -1 from matching the "nothing loaded" mark.
    if (hasLoadedLevelData != -1 && hasLoadedLevelData == currentLevel) return {true, ""};
    rapidjson::Document level;
    rapidjson::Document pathSet;
    std::vector<Path> paths;
    // The reader fills local objects, so a level that fails halfway leaves no partial data in the
    // static members.
    std::string fault = LevelDataReader::read(currentLevel, level, pathSet, paths);
    // Clearing comes before the fault check, so a failed load also drops the level loaded earlier.
    // `hasLoadedLevelData` is then -1, and the next call reads the files again.
    clearLevelData();
    if (!fault.empty()) {
        ENGINE_LOG_ERROR(kTag, "level %d cannot be played: %s", currentLevel, fault.c_str());
        return {false, fault};
    }
    _currentLevelData.Swap(level);
    _currentPathData.Swap(pathSet);
    _paths = std::move(paths);
    hasLoadedLevelData = currentLevel;
    return {true, ""};
}

int DataManager::getCurrentPathNum() {
    return _currentPathData.IsObject() ? _currentPathData["pathNumber"].GetInt() : 0;
}

int DataManager::getCurrentPathName() {
    return _currentLevelData.IsObject() ? _currentLevelData["path"].GetInt() : 0;
}

const DataManager::Path& DataManager::getCurrentPathByIndex(int index) {
    // Static, because the function returns a reference that must outlive the call. A reference to
    // a real path is good only until the level data are cleared or replaced.
    static const Path kNoPath;
    if (index < 0 || static_cast<std::size_t>(index) >= _paths.size()) {
        ENGINE_LOG_ERROR(kTag, "the level has no path %d", index);
        return kNoPath;
    }
    return _paths[static_cast<std::size_t>(index)];
}

std::vector<engine::Vec2> DataManager::getCurrentBottomPosition() {
    std::vector<engine::Vec2> positions;
    if (!_currentPathData.IsObject()) return positions;
    for (const rapidjson::Value& base : _currentPathData["bottomPosition"].GetArray()) {
        positions.emplace_back(base["x"].GetFloat(), base["y"].GetFloat());
    }
    return positions;
}

void DataManager::fillCurrentAllTask(engine::RefVector<MyTaskData>& tasks) {
    if (!_currentLevelData.IsObject()) return;
    for (const rapidjson::Value& task : _currentLevelData["task"].GetArray()) {
        MyTaskData* taskData =
            MyTaskData::create(task["targetNumber"].GetInt(), task["velocity"].GetInt(),
                               task["activePathNumber"].GetInt(), task["ballTypeNumber"].GetInt(),
                               intList(task["propType"]), intList(task["sameBallNumber"]));
        // Inserting at the front reverses the file order: tasks 1, 2, 3 become 3, 2, 1, ahead of
        // whatever `tasks` already held. A null from `create` is left out.
        if (taskData) tasks.insert(0, taskData);
    }
}

std::string DataManager::savePath(int index) {
    return engine::FileUtils::getInstance().getWritablePath() + _progressFolder +
           SaveDataFormat::fileName(index);
}

// Leaves out `_progressFolder`, so it names the same file whichever pack is played. With no pack
// it equals the `savePath` of the settings document.
std::string DataManager::playerSettingsPath() {
    return engine::FileUtils::getInstance().getWritablePath() +
           SaveDataFormat::fileName(SaveDataFormat::kSettingsDocument);
}

void DataManager::setProgressFolder(const std::string& folder) {
    _progressFolder = folder;
}

// The flag is lowered before parsing and not raised for a default, so a default standing in for a
// file is written only after a setter has changed it.
void DataManager::loadDocument(int index, const std::string& text) {
    dataUpdateFlag[static_cast<std::size_t>(index)] = false;
    loadDocument(index, text, data[static_cast<std::size_t>(index)], savePath(index));
}

void DataManager::loadDocument(int index, const std::string& text, rapidjson::Document& document,
                               const std::string& path) {
    // Empty text gives the default without a warning. This is also the route taken when there is
    // no writable folder, since nothing is read then.
    if (text.empty()) {
        SaveDataFormat::makeDefault(index, document);
        return;
    }
    document.Parse<kParseFlags>(text.data(), text.size());
    // `check` runs only on text that parsed, as there is no usable tree to inspect after a parse
    // error.
    std::string fault =
        document.HasParseError() ? "is not valid JSON" : SaveDataFormat::check(index, document);
    if (fault.empty()) return;
    SaveDataFormat::makeDefault(index, document);
    // Once saving is stopped nothing in the folder may be renamed, so this return must come before
    // `DamagedCopies::keep`.
    if (!_notSavingReason.empty()) {
        ENGINE_LOG_WARN(kTag, "%s %s; using the default, the file is left as it is", path.c_str(),
                        fault.c_str());
        return;
    }
    // The player's progress is never thrown away silently: the unusable file stays beside.
    std::string failure = DamagedCopies::keep(path);
    if (!failure.empty()) {
        ENGINE_LOG_WARN(kTag, "%s %s; using the default (could not keep it as %s: %s)",
                        path.c_str(), fault.c_str(), DamagedCopies::copyName(path, 0).c_str(),
                        failure.c_str());
    } else {
        ENGINE_LOG_WARN(kTag, "%s %s; using the default, the file is kept as %s", path.c_str(),
                        fault.c_str(), DamagedCopies::copyName(path, 0).c_str());
    }
}

void DataManager::loadConfig() {
    // A second read would replace changes that have not been saved yet.
    if (hasLoadedConfig) return;
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.purgeCachedEntries();
    const bool hasFolder = !files.getWritablePath().empty();
    if (hasFolder) {
        // From now on every file, assets included, is looked for in the writable folder first.
        std::vector<std::string> paths = files.getSearchPaths();
        paths.insert(paths.begin(), files.getWritablePath());
        files.setSearchPaths(paths);
    }
    // Every file is read before any is touched: one that cannot be read stops all saving
    // before a damaged neighbour is moved aside or a leftover removed.
    std::array<std::string, SaveDataFormat::kDocumentCount> texts;
    // `readSave` can stop saving. The later steps test `_notSavingReason` before removing or
    // renaming, so they rely on this loop and the read of the player's settings being finished.
    for (int i = 0; hasFolder && i < SaveDataFormat::kDocumentCount; ++i) {
        texts[static_cast<std::size_t>(i)] = readSave(savePath(i), i);
    }
    // With a pack, the six documents come from the pack's folder and the player's own settings are
    // read as a seventh. Without one, the settings document already is the player's, and a second
    // copy could drift from it.
    const bool playsPack = !_progressFolder.empty();
    const std::string playerText =
        hasFolder && playsPack ? readSave(playerSettingsPath(), SaveDataFormat::kSettingsDocument)
                               : "";
    for (int i = 0; i < SaveDataFormat::kDocumentCount; ++i) {
        // A save cut short by a kill leaves its temporary file; the save itself is whole.
        if (hasFolder && _notSavingReason.empty()) files.removeUnfinishedWrites(savePath(i));
        loadDocument(i, texts[static_cast<std::size_t>(i)]);
    }
    if (playsPack) {
        if (hasFolder && _notSavingReason.empty())
            files.removeUnfinishedWrites(playerSettingsPath());
        _playerSettingsChanged = false;
        loadDocument(SaveDataFormat::kSettingsDocument, playerText, _playerSettings,
                     playerSettingsPath());
    }
    // Must be set before `playerSettings` is called, which returns null until then and is
    // dereferenced on the next line.
    hasLoadedConfig = true;
    const rapidjson::Value& switches = *playerSettings();
    // `GetBool` needs the member to exist as a boolean. That rests on `loadDocument`, which keeps
    // a parsed document only if `SaveDataFormat::check` finds no fault and otherwise puts the
    // default in its place.
    isSound = switches["sound"].GetBool();
    isMusic = switches["music"].GetBool();
}

std::string DataManager::readSave(const std::string& path, int index) {
    engine::FileUtils::FileRead read = engine::FileUtils::readFile(path);
    // Only this status stops saving; with the others the content is passed on as it was returned.
    if (read.status == engine::FileUtils::FileRead::Status::Unreadable) {
        ENGINE_LOG_ERROR(kTag,
                         "%s is there but cannot be read: %s; playing on the defaults "
                         "and saving nothing, so that the file is not overwritten",
                         path.c_str(), read.error.c_str());
        stopSaving("The saved progress could not be read (" + SaveDataFormat::fileName(index) +
                   ": " + read.error + ").");
    }
    // The explicit move is needed because a member of a local object is not moved automatically on
    // return.
    return std::move(read.content);
}

void DataManager::remakeWritableFolder() {
    const std::string& folder = engine::FileUtils::getInstance().getWritablePath();
    std::error_code error;
    // Remembered before the folders are created, so that the warning below tells a vanished save
    // folder from a pack folder made for the first time.
    const bool had = std::filesystem::exists(folder, error);
    // A pack's own folder is made the first time its progress is saved.
    if (had && std::filesystem::exists(folder + _progressFolder, error)) return;
    // When it cannot be made, the saves below fail one by one and are retried.
    if (std::filesystem::create_directories(folder + _progressFolder, error); error) return;
    if (!had)
        ENGINE_LOG_WARN(kTag, "the save folder %s had gone; it is made again", folder.c_str());
}

// The result decides whether `saveData` may lower the changed flag, so a false must mean that the
// file still needs writing.
bool DataManager::writeDocument(const rapidjson::Document& document, const std::string& path) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    if (engine::FileUtils::getInstance().writeStringToFile(
            std::string(buffer.GetString(), buffer.GetSize()), path))
        return true;
    ENGINE_LOG_WARN(kTag, "%s was not saved; the next save tries again", path.c_str());
    return false;
}

void DataManager::saveData() {
    // Without a writable folder a relative name would land in the working folder.
    if (!hasLoadedConfig || !_notSavingReason.empty() ||
        engine::FileUtils::getInstance().getWritablePath().empty())
        return;
    // With nothing changed, the call ends before it touches the disk, so calling it often costs
    // little.
    if (std::find(dataUpdateFlag.begin(), dataUpdateFlag.end(), true) == dataUpdateFlag.end() &&
        !_playerSettingsChanged)
        return;
    remakeWritableFolder();
    // A flag is cleared only once the file is safely on the disk, so a failed write is
    // retried by the next save instead of waiting for another change.
    for (int i = 0; i < SaveDataFormat::kDocumentCount; ++i) {
        auto slot = static_cast<std::size_t>(i);
        if (dataUpdateFlag[slot] && writeDocument(data[slot], savePath(i)))
            dataUpdateFlag[slot] = false;
    }
    // Has a flag of its own because `_playerSettings` lies outside the `data` array that the loop
    // covers.
    if (_playerSettingsChanged && writeDocument(_playerSettings, playerSettingsPath()))
        _playerSettingsChanged = false;
}

// The reason must not be empty: the text itself is what marks saving as stopped, and an empty one
// would leave it on. Later reasons are dropped, and only `resetForTests` turns saving on again.
void DataManager::stopSaving(const std::string& reason) {
    if (!_notSavingReason.empty()) return;
    _notSavingReason = reason;
    ENGINE_LOG_WARN(kTag, "this game is not saved: %s", reason.c_str());
}

// The notice counts as taken only when there was something to tell, so asking while saving still
// works does not use it up.
std::string DataManager::takeSavingNotice() {
    if (_notSavingReason.empty() || _savingNoticeTaken) return "";
    _savingNoticeTaken = true;
    std::string notice = "This game is not being saved.\n" + _notSavingReason;
    const std::string& folder = engine::FileUtils::getInstance().getWritablePath();
    if (!folder.empty()) notice += "\nSave files: " + folder;
    return notice;
}

// The quotient picks the document and the remainder the entry in its array. If a group held 20
// levels, level 43 would be entry 3 of document 2. The pointer leads into the live document, so
// writing through it changes the save but raises no flag; `setCurrentEntry` does that.
rapidjson::Value* DataManager::levelEntry(int level) {
    if (!hasLoadedConfig || !SaveDataFormat::isLevel(level)) return nullptr;
    return &data[static_cast<std::size_t>(level / SaveDataFormat::kLevelsPerGroup)]
                [static_cast<rapidjson::SizeType>(level % SaveDataFormat::kLevelsPerGroup)];
}

rapidjson::Value* DataManager::settings() {
    return hasLoadedConfig ? &data[SaveDataFormat::kSettingsDocument] : nullptr;
}

// While a pack is played this differs from `settings`: coins and switches are here, whereas the
// best and current level stay in the pack's own document.
rapidjson::Value* DataManager::playerSettings() {
    if (_progressFolder.empty()) return settings();
    return hasLoadedConfig ? &_playerSettings : nullptr;
}

// `member` must already be in the document, as RapidJSON's `operator[]` asserts on a missing name.
// The assignment moves the value, and a string in it must come from the allocator of the document
// that receives it.
void DataManager::setPlayerSetting(const char* member, rapidjson::Value&& value) {
    if (_progressFolder.empty()) {
        setSetting(member, std::move(value));
        return;
    }
    rapidjson::Value* values = playerSettings();
    if (!values) return;
    (*values)[member] = value;
    _playerSettingsChanged = true;
}

int DataManager::getStarByLevel(int level) {
    rapidjson::Value* entry = levelEntry(level);
    return entry ? (*entry)["st"].GetInt() : 0;
}

int DataManager::getScoreByLevel(int level) {
    rapidjson::Value* entry = levelEntry(level);
    return entry ? (*entry)["sc"].GetInt() : 0;
}

int DataManager::getCurrentStar() {
    return getStarByLevel(currentLevel);
}

int DataManager::getCurrentScore() {
    return getScoreByLevel(currentLevel);
}

// The entry is that of `currentLevel`, not of the saved level that `getCurrentLevel` returns.
void DataManager::setCurrentEntry(const char* member, int value) {
    rapidjson::Value* entry = levelEntry(currentLevel);
    if (!entry) {
        ENGINE_LOG_WARN(kTag, "level %d has no saved results", currentLevel);
        return;
    }
    (*entry)[member].SetInt(value);
    // Marks just the document of this level's group, so the next save leaves the other groups'
    // files alone.
    dataUpdateFlag[static_cast<std::size_t>(currentLevel / SaveDataFormat::kLevelsPerGroup)] = true;
}

void DataManager::setSetting(const char* member, rapidjson::Value&& value) {
    rapidjson::Value* values = settings();
    if (!values) return;
    (*values)[member] = value;
    dataUpdateFlag[SaveDataFormat::kSettingsDocument] = true;
}

// A number out of range is logged and dropped, and the stars stored before stay.
void DataManager::setCurrentStar(int stars) {
    if (!SaveDataFormat::isStars(stars)) {
        ENGINE_LOG_WARN(kTag, "%d stars cannot be stored", stars);
        return;
    }
    setCurrentEntry("st", stars);
}

void DataManager::setCurrentScore(int score) {
    if (score < 0) {
        ENGINE_LOG_WARN(kTag, "the score %d cannot be stored", score);
        return;
    }
    setCurrentEntry("sc", score);
}

// The balance is held as encoded text, so it is decoded and then read as a decimal. Decoded text
// that does not start with a number counts as 0 coins.
int DataManager::getMyCoins() {
    rapidjson::Value* values = playerSettings();
    if (!values) return 0;
    const rapidjson::Value& coins = (*values)["coins"];
    return readDecimal(
        StringUtil::decodeData(std::string(coins.GetString(), coins.GetStringLength())));
}

void DataManager::setMyCoins(int coins) {
    std::string encoded = StringUtil::encodeData(std::to_string(coins));
    // The new string is copied into this allocator, so it must belong to the same document that
    // `setPlayerSetting` will change. Otherwise the text would vanish when the other document is
    // emptied.
    rapidjson::Document& owner =
        _progressFolder.empty() ? data[SaveDataFormat::kSettingsDocument] : _playerSettings;
    setPlayerSetting(
        "coins", rapidjson::Value(encoded.c_str(), static_cast<rapidjson::SizeType>(encoded.size()),
                                  owner.GetAllocator()));
}

void DataManager::addCoins(int delta) {
    // Added in 64 bits and then clamped: 2147483640 plus 100 stores 2147483647 instead of
    // overflowing. Negative sums are stored as they are.
    long long sum = static_cast<long long>(getMyCoins()) + delta;
    setMyCoins(static_cast<int>(
        std::clamp(sum, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX))));
}

int DataManager::getBestLevel() {
    rapidjson::Value* values = settings();
    return values ? (*values)["best_level"].GetInt() : 0;
}

// Stores the valid level it is given without comparing it with the stored one, so a lower level
// replaces a higher one.
void DataManager::setBestLevel(int level) {
    if (!SaveDataFormat::isLevel(level)) {
        ENGINE_LOG_WARN(kTag, "there is no level %d to unlock", level);
        return;
    }
    setSetting("best_level", rapidjson::Value(level));
}

// `loadConfig` does not copy this value to `currentLevel`. The two agree once `setCurrentLevel`
// has run with the documents loaded.
int DataManager::getCurrentLevel() {
    rapidjson::Value* values = settings();
    return values ? (*values)["current_level"].GetInt() : 0;
}

void DataManager::setCurrentLevel(int level) {
    if (!SaveDataFormat::isLevel(level)) {
        ENGINE_LOG_WARN(kTag, "there is no level %d to choose", level);
        return;
    }
    // Set even before `loadConfig`, when `setSetting` has no document to change. No level data are
    // read here; `loadCurrentLevelData` later sees that the number differs.
    currentLevel = level;
    setSetting("current_level", rapidjson::Value(level));
    setSelectedBigLevel(level / SaveDataFormat::kLevelsPerGroup);
}

int DataManager::getSelectedBigLevel() {
    // -1 means not known yet, so passing -1 to `setSelectedBigLevel` makes the next call work the
    // group out from the saved level again.
    if (selectedBigLevelIndex != -1) return selectedBigLevelIndex;
    int group = getCurrentLevel() / SaveDataFormat::kLevelsPerGroup;
    // Before the documents are read the saved level is not known yet; do not remember a guess.
    if (hasLoadedConfig) selectedBigLevelIndex = group;
    return group;
}

void DataManager::setSelectedBigLevel(int group) {
    selectedBigLevelIndex = group;
}

// Reads the static copy and not the document, so it answers before `loadConfig` too, with true
// unless `setSound` has changed it.
bool DataManager::getSound() {
    return isSound;
}

bool DataManager::getMusic() {
    return isMusic;
}

// The switch takes effect at once, while the document changes only after `loadConfig` and reaches
// the disk with the next `saveData`.
void DataManager::setSound(bool on) {
    isSound = on;
    setPlayerSetting("sound", rapidjson::Value(on));
}

void DataManager::setMusic(bool on) {
    isMusic = on;
    setPlayerSetting("music", rapidjson::Value(on));
}

// Resets this class alone: the search paths that `loadConfig` extended belong to `FileUtils` and
// keep the added folder. Unsaved changes are dropped, and the next `loadConfig` reads the files
// anew.
void DataManager::resetForTests() {
    currentLevel = 0;
    clearLevelData();
    for (rapidjson::Document& document : data)
        emptyDocument(document);
    dataUpdateFlag.fill(false);
    hasLoadedConfig = false;
    isSound = true;
    isMusic = true;
    selectedBigLevelIndex = -1;
    _notSavingReason.clear();
    _savingNoticeTaken = false;
    _progressFolder.clear();
    emptyDocument(_playerSettings);
    _playerSettingsChanged = false;
}
