#include "engine/base/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr const char* kTag = "FileUtils";
// mkostemp fills in the six X.
constexpr const char* kTemporarySuffix = ".XXXXXX";
// As many links as the system itself follows before it calls the chain a loop.
constexpr int kMaxLinkHops = 40;

bool isAbsolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

std::string asFolder(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// Absolute, so that a folder read back from the search paths and set again is the same folder.
std::string asAbsoluteFolder(const std::string& path) {
    if (path.empty()) return path;
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return asFolder(error ? path : absolute.lexically_normal().string());
}

bool isRegularFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::optional<std::string> readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return content;
}

bool writeAll(int fd, const std::string& data) {
    const char* next = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t written = ::write(fd, next, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// The file a chain of symbolic links at `path` ends in (`path` itself when it is no link), or
// "" for a chain that loops. A missing final target is still named: writing creates it.
std::string finalTarget(const std::string& path) {
    std::filesystem::path current(path);
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        std::error_code error;
        if (!std::filesystem::is_symlink(current, error)) return current.string();
        std::filesystem::path target = std::filesystem::read_symlink(current, error);
        if (error) return current.string();
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return "";
}

std::string parentFolder(const std::string& path) {
    std::filesystem::path target(path);
    return target.has_parent_path() ? target.parent_path().string() : ".";
}

// Writes, flushes to the disk and closes; returns 0 or the errno of the first step that failed.
int writeAndClose(int fd, const std::string& data) {
    int error = 0;
    if (!writeAll(fd, data) || ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

// The rename is only durable once the folder's own entry list has reached the disk.
bool syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

std::string FileUtils::resolveFolder(const std::string& path) const {
    return asFolder(isAbsolute(path) ? path : _resourceRoot + path);
}

void FileUtils::setDefaultResourceRootPath(const std::string& root) {
    _resourceRoot = asAbsoluteFolder(root);
    _searchPaths = {_resourceRoot};
    purgeCachedEntries();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    _searchPaths.clear();
    for (const std::string& path : paths) {
        std::string folder = resolveFolder(path);
        if (std::find(_searchPaths.begin(), _searchPaths.end(), folder) == _searchPaths.end()) {
            _searchPaths.push_back(std::move(folder));
        }
    }
    purgeCachedEntries();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::string folder = resolveFolder(path);
    std::erase(_searchPaths, folder);
    _searchPaths.insert(front ? _searchPaths.begin() : _searchPaths.end(), std::move(folder));
    purgeCachedEntries();
}

std::string FileUtils::fullPathForFilename(const std::string& filename) {
    if (filename.empty()) return "";
    // Absolute names are checked every time: save files come and go under them.
    if (isAbsolute(filename)) return isRegularFile(filename) ? filename : "";
    if (auto cached = _fullPathCache.find(filename); cached != _fullPathCache.end()) {
        return cached->second;
    }
    // Misses are not cached, so a file written later is found without a purge.
    for (const std::string& folder : _searchPaths) {
        std::string candidate = folder + filename;
        if (isRegularFile(candidate)) {
            _fullPathCache.emplace(filename, candidate);
            return candidate;
        }
    }
    return "";
}

void FileUtils::purgeCachedEntries() {
    _fullPathCache.clear();
}

bool FileUtils::isFileExist(const std::string& filename) {
    return !fullPathForFilename(filename).empty();
}

std::string FileUtils::getStringFromFile(const std::string& filename) {
    std::string path = fullPathForFilename(filename);
    if (path.empty()) return "";
    return readWholeFile(path).value_or("");
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& filename) {
    std::string text = getStringFromFile(filename);
    return {text.begin(), text.end()};
}

FileUtils::FileRead FileUtils::readFile(const std::string& fullPath) {
    FileRead result;
    auto unreadable = [&result](int error) {
        result.status = FileRead::Status::Unreadable;
        result.error = std::strerror(error);
        return result;
    };
    struct stat info {};
    if (::stat(fullPath.c_str(), &info) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? result : unreadable(errno);
    }
    if (!S_ISREG(info.st_mode)) return result;
    int fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return unreadable(errno);
    char buffer[16384];
    for (;;) {
        ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            int error = errno;
            ::close(fd);
            return unreadable(error);
        }
        if (count == 0) break;
        result.content.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    result.status = FileRead::Status::Read;
    return result;
}

void FileUtils::setWritablePath(const std::string& path) {
    _writablePath = asAbsoluteFolder(path);
}

void FileUtils::removeUnfinishedWrites(const std::string& fullPath) {
    // A link's writes are made beside its target.
    std::string targetPath = finalTarget(fullPath);
    if (targetPath.empty()) return;
    std::filesystem::path target(targetPath);
    std::filesystem::path folder = parentFolder(targetPath);
    // Exactly the names mkostemp makes from the pattern: the file's name, a dot, six letters.
    std::string prefix = target.filename().string() + ".";
    std::size_t length = prefix.size() + std::strlen(kTemporarySuffix) - 1;
    // The folder may go, or fail to be read, half-listed: what is left waits for the next start.
    std::error_code listing;
    std::filesystem::directory_iterator entries(folder, listing);
    // A folder that cannot be opened has no leftovers to clear; one that breaks off is told.
    const bool opened = !listing;
    for (; !listing && entries != std::filesystem::directory_iterator();
         entries.increment(listing)) {
        std::string name = entries->path().filename().string();
        if (name.size() != length || name.compare(0, prefix.size(), prefix) != 0) continue;
        bool random = std::all_of(name.begin() + static_cast<long>(prefix.size()), name.end(),
                                  [](unsigned char c) { return std::isalnum(c) != 0; });
        std::error_code error;
        if (random && entries->is_regular_file(error))
            std::filesystem::remove(entries->path(), error);
    }
    if (opened && listing)
        ENGINE_LOG_WARN(kTag, "could not finish clearing the unfinished writes beside %s: %s",
                        fullPath.c_str(), listing.message().c_str());
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) {
    // Renaming over a link would replace the link; players link saves into synced folders, so
    // the file renamed over is the link's target, in the target's folder.
    std::string target = finalTarget(fullPath);
    if (target.empty()) {
        ENGINE_LOG_WARN(kTag, "cannot write %s: %s", fullPath.c_str(), std::strerror(ELOOP));
        return false;
    }
    std::string folder = parentFolder(target);
    std::string temporary = target + kTemporarySuffix;
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        ENGINE_LOG_WARN(kTag, "cannot create a file beside %s: %s", fullPath.c_str(),
                        std::strerror(errno));
        return false;
    }
    int error = writeAndClose(fd, data);
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        ENGINE_LOG_WARN(kTag, "cannot write %s: %s", fullPath.c_str(), std::strerror(error));
        return false;
    }
    if (!syncFolder(folder)) {
        ENGINE_LOG_WARN(kTag, "cannot flush the folder of %s: %s", fullPath.c_str(),
                        std::strerror(errno));
        return false;
    }
    if (onWritten) onWritten();
    return true;
}

}  // namespace engine
