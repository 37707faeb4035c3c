#include "DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "data/DataManager.h"
#include "engine/base/Log.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kTag = "DataFolder";
// Where the first versions of the game kept their saves under the data folder, kept so that
// players find their progress again.
constexpr const char* kUnderDataHome = "tavo2/tavo-2";
constexpr const char* kLockName = "tavo-2.lock";

// The XDG rules: a variable that is unset, empty or relative does not count.
const char* absoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? value : nullptr;
}

// The folder for `dataDir` (the command line's, or "") and the environment, or "" with `why`
// set when none can be named.
std::string chooseFolder(const std::string& dataDir, std::string& why) {
    fs::path folder;
    if (!dataDir.empty()) {
        folder = dataDir;
    } else if (const char* dataHome = absoluteVariable("XDG_DATA_HOME")) {
        // A set folder that cannot be used is not replaced by another: that would start a
        // second set of saves the player does not know about.
        folder = fs::path(dataHome) / kUnderDataHome;
    } else if (const char* home = absoluteVariable("HOME")) {
        folder = fs::path(home) / ".local/share" / kUnderDataHome;
    } else {
        why = "neither XDG_DATA_HOME nor HOME is an absolute path";
        return "";
    }
    std::error_code error;
    fs::path absolute = fs::absolute(folder, error);
    return (error ? folder : absolute).lexically_normal().string();
}

}  // namespace

DataFolder::DataFolder(const std::string& dataDir) {
    std::string why;
    _path = chooseFolder(dataDir, why);
    if (_path.empty()) {
        ENGINE_LOG_ERROR(kTag, "no folder for saves: %s; the game plays without saving",
                         why.c_str());
        DataManager::stopSaving("There is no folder for saves (" + why + ").");
        return;
    }
    if (make()) lock();
}

DataFolder::~DataFolder() {
    if (_lockFile >= 0) ::close(_lockFile);
}

bool DataFolder::make() {
    std::error_code error;
    fs::create_directories(_path, error);
    if (!error) return true;
    ENGINE_LOG_ERROR(kTag, "cannot create the save folder %s: %s; the game plays without saving",
                     _path.c_str(), error.message().c_str());
    DataManager::stopSaving("The save folder cannot be made (" + error.message() + ").");
    return false;
}

void DataFolder::lock() {
    const std::string lockPath = (fs::path(_path) / kLockName).string();
    _lockFile = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (_lockFile < 0) {
        // Where the lock cannot be made, no save can be written either (a read-only folder or
        // disk): the player is told once instead of every save failing in the log.
        const std::string reason = std::strerror(errno);
        ENGINE_LOG_ERROR(kTag, "cannot make the lock file %s: %s; the game plays without saving",
                         lockPath.c_str(), reason.c_str());
        DataManager::stopSaving("No file can be made in the save folder (" + reason + ").");
        return;
    }
    // The system lets the lock go when the process ends, however it ends: a killed copy's
    // lock does not block the next start.
    if (::flock(_lockFile, LOCK_EX | LOCK_NB) == 0) return;
    if (errno != EWOULDBLOCK) {
        ENGINE_LOG_WARN(kTag, "cannot lock the save folder %s: %s", _path.c_str(),
                        std::strerror(errno));
        return;
    }
    ENGINE_LOG_ERROR(kTag,
                     "another copy of the game is using the save folder %s; this one "
                     "plays without saving",
                     _path.c_str());
    DataManager::stopSaving("Another copy of the game is running and saving there.");
}
