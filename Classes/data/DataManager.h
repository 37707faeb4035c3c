#pragma once

#include <array>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "data/MyTaskData.h"
#include "data/SaveDataFormat.h"
#include "engine/base/RefVector.h"
#include "engine/math/Vec2.h"

/// The game's static store: the level data of the level being played (read from the encoded
/// asset files) and the saved progress and settings (six JSON documents in the writable
/// directory, written back when they have changed).
class DataManager {
  public:
    /// One path: points about one design unit apart, from where the balls enter to the end.
    using Path = std::vector<engine::Vec2>;

    /// What `loadCurrentLevelData` found.
    struct LevelLoadResult {
        bool playable = false;
        std::string fault;  ///< the file and what is wrong with it; empty when playable
        /// Whether the level can be played.
        explicit operator bool() const { return playable; }
    };

    /// Makes sure the level, path-set and point data of `currentLevel` are in memory; the same
    /// level again reads nothing. A level whose data cannot be used leaves no level loaded.
    static LevelLoadResult loadCurrentLevelData();
    /// The number of paths of the loaded level (0 when none is loaded).
    static int getCurrentPathNum();
    /// The path-set number of the loaded level (0 when none is loaded).
    static int getCurrentPathName();
    /// The points of path `index` (0-based); an empty path for an index the level lacks.
    static const Path& getCurrentPathByIndex(int index);
    /// The cannon bases of the loaded level, in file order.
    static std::vector<engine::Vec2> getCurrentBottomPosition();
    /// Inserts one new task per task of the loaded level at the front of `tasks`, so that the
    /// level's first task ends up last.
    static void fillCurrentAllTask(engine::RefVector<MyTaskData>& tasks);

    /// Reads the six save files once per process; files missing or unusable, or no writable
    /// folder, give defaults.
    /// A file that is there but cannot be read is no first start: the game plays on the
    /// defaults and stops saving, so that the file the player still has is never overwritten.
    /// Also puts the writable directory in front of the search paths.
    static void loadConfig();
    /// Writes every changed document, making the writable folder again if it has gone; one
    /// that cannot be written stays marked as changed. Does nothing before `loadConfig`,
    /// without a writable folder or once saving is stopped.
    static void saveData();
    /// Plays the rest of the process without saving: nothing is written, renamed or removed
    /// in the writable folder. `reason` is a sentence for the player; the first one is kept.
    static void stopSaving(const std::string& reason);
    /// Why the progress is not saved, or "" while it is.
    static const std::string& notSavingReason() { return _notSavingReason; }
    /// What to tell the player about the saves, the first time it is asked while they are not
    /// saved (why, and where the files are); "" otherwise.
    static std::string takeSavingNotice();

    /// Stars of `level` (0 for a level without an entry).
    static int getStarByLevel(int level);
    /// Stored score of `level` (0 for a level without an entry).
    static int getScoreByLevel(int level);
    /// Stars of `currentLevel`.
    static int getCurrentStar();
    /// Stored score of `currentLevel`.
    static int getCurrentScore();
    /// Stores the stars of `currentLevel` (0 to 3).
    static void setCurrentStar(int stars);
    /// Stores the score of `currentLevel` (not negative).
    static void setCurrentScore(int score);
    /// The coin balance.
    static int getMyCoins();
    /// Stores the coin balance, encoded.
    static void setMyCoins(int coins);
    /// Adds `delta` (which may be negative) to the coin balance.
    static void addCoins(int delta);
    /// The highest level unlocked.
    static int getBestLevel();
    /// Stores the highest level unlocked.
    static void setBestLevel(int level);
    /// The saved level last chosen (not `currentLevel`).
    static int getCurrentLevel();
    /// Chooses `level` for play: `currentLevel`, the saved level and the selected group.
    static void setCurrentLevel(int level);
    /// The level group last chosen, taken from the saved level the first time.
    static int getSelectedBigLevel();
    /// Sets the level group last chosen (not saved).
    static void setSelectedBigLevel(int group);
    /// Whether sound effects are on.
    static bool getSound();
    /// Whether music is on.
    static bool getMusic();
    /// Switches sound effects.
    static void setSound(bool on);
    /// Switches music.
    static void setMusic(bool on);

    /// Keeps the level results and the level last chosen and unlocked in `folder` (relative
    /// to the writable folder, ending in "/"), a level pack's own; "" for the game's own
    /// levels. The coins and the two switches stay in the writable folder's settings, the
    /// player's everywhere. Call it before `loadConfig`.
    static void setProgressFolder(const std::string& folder);

    /// Puts every static member back to its start value, as in a new process.
    static void resetForTests();

    /// The level being played, from 0.
    static int currentLevel;
    /// The level whose data are in memory; -1 for none.
    static int hasLoadedLevelData;
    /// The loaded level document.
    static rapidjson::Document _currentLevelData;
    /// The loaded path-set document.
    static rapidjson::Document _currentPathData;
    /// The points of every path of the loaded level.
    static std::vector<Path> _paths;

    /// The save documents: 0 to 4 level results, 5 settings.
    static std::array<rapidjson::Document, SaveDataFormat::kDocumentCount> data;
    /// Which documents have changed since they were last written.
    static std::array<bool, SaveDataFormat::kDocumentCount> dataUpdateFlag;
    /// Whether `loadConfig` has run.
    static bool hasLoadedConfig;
    /// The sound-effect switch.
    static bool isSound;
    /// The music switch.
    static bool isMusic;
    /// The level group last chosen; -1 until known.
    static int selectedBigLevelIndex;

  private:
    /// See `notSavingReason`.
    static std::string _notSavingReason;
    /// Whether the player has been told that nothing is saved.
    static bool _savingNoticeTaken;

    /// See `setProgressFolder`.
    static std::string _progressFolder;
    /// While a pack is played: the writable folder's own settings (coins and switches).
    static rapidjson::Document _playerSettings;
    /// Whether `_playerSettings` has changed since it was last written.
    static bool _playerSettingsChanged;

    /// Drops the loaded level data.
    static void clearLevelData();
    /// Makes save document `index` from its file's `text`, falling back to its default (and
    /// keeping an unusable file aside while saving).
    static void loadDocument(int index, const std::string& text);
    /// The same into `document`, the content of the file at `path` in the form of document
    /// `index`.
    static void loadDocument(int index, const std::string& text, rapidjson::Document& document,
                             const std::string& path);
    /// Reads the file at `path` for `loadConfig`; one that cannot be read stops all saving.
    static std::string readSave(const std::string& path, int index);
    /// Writes `document` to `path`; whether it worked.
    static bool writeDocument(const rapidjson::Document& document, const std::string& path);
    /// The full path of the player's own settings file while a pack is played.
    static std::string playerSettingsPath();
    /// Where the coins and the switches are: the settings, or the player's own while a pack
    /// is played; null before `loadConfig`.
    static rapidjson::Value* playerSettings();
    /// Sets `member` of `playerSettings` and marks it changed.
    static void setPlayerSetting(const char* member, rapidjson::Value&& value);
    /// Makes the writable folder again when it has gone.
    static void remakeWritableFolder();
    /// The full path of save file `index`.
    static std::string savePath(int index);
    /// The results entry of `level`, or null before `loadConfig` or for a level without one.
    static rapidjson::Value* levelEntry(int level);
    /// The settings document, or null before `loadConfig`.
    static rapidjson::Value* settings();
    /// Sets `member` of the entry of `currentLevel` and marks its document changed.
    static void setCurrentEntry(const char* member, int value);
    /// Sets `member` of the settings and marks them changed; nothing before `loadConfig`.
    static void setSetting(const char* member, rapidjson::Value&& value);
};
