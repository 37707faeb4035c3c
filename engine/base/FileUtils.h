#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

/// Finds and reads the game's files. Relative names are looked up in an ordered list of
/// search paths under the asset root; absolute names are used as they stand.
class FileUtils {
  public:
    /// The process-wide instance.
    static FileUtils& getInstance();

    /// The folder that relative search paths are resolved against (the asset root), made
    /// absolute. Setting it resets the search paths to just that root.
    void setDefaultResourceRootPath(const std::string& root);
    /// The asset root, ending in "/" (or "" for the working directory).
    const std::string& getDefaultResourceRootPath() const { return _resourceRoot; }

    /// Replaces the search paths; relative entries are taken under the asset root. A folder
    /// listed twice keeps only its first place.
    void setSearchPaths(const std::vector<std::string>& paths);
    /// Adds one search path at the end, or at the front when `front` is set; a folder already
    /// in the list moves to that place.
    void addSearchPath(const std::string& path, bool front = false);
    /// The search paths in look-up order, each as a folder path ending in "/".
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }

    /// The full path of the first existing match of `filename`, or "" when there is none.
    /// Answers are cached until `purgeCachedEntries` or a change of the search paths.
    std::string fullPathForFilename(const std::string& filename);
    /// Forgets every cached look-up.
    void purgeCachedEntries();
    /// Whether `fullPathForFilename` finds a regular file for `filename`.
    bool isFileExist(const std::string& filename);

    /// The whole file as text; a missing or unreadable file reads as "".
    std::string getStringFromFile(const std::string& filename);
    /// The whole file as bytes; a missing or unreadable file reads as empty.
    std::vector<unsigned char> getDataFromFile(const std::string& filename);

    /// What `readFile` found.
    struct FileRead {
        enum class Status {
            Read,        ///< the content is the whole file
            Missing,     ///< no file by that name (or something that is not a file)
            Unreadable,  ///< a file is there but cannot be read; `error` says why
        };
        Status status = Status::Missing;
        std::string content;
        std::string error;
    };
    /// The whole file at `fullPath`, telling a file that is not there from one that cannot be
    /// read (no permission, an I/O error): the second is not an empty file.
    static FileRead readFile(const std::string& fullPath);

    /// The folder where the game may write (save files), made absolute, ending in "/".
    void setWritablePath(const std::string& path);
    /// The folder set by `setWritablePath`, ending in "/"; "" until one is set.
    const std::string& getWritablePath() const { return _writablePath; }

    /// Writes `data` to `fullPath` so that the file holds either its old or its new content,
    /// whatever happens: a temporary file beside it is written, flushed to the disk and
    /// renamed over the old one, and the folder is flushed too. A symbolic link is followed:
    /// its final target is written in the target's own folder and the link stays a link.
    /// Returns whether it succeeded.
    bool writeStringToFile(const std::string& data, const std::string& fullPath);
    /// Deletes the temporary files that writes of `fullPath` left when the process was killed
    /// in the middle; the file itself is untouched. Call it before this process writes there.
    void removeUnfinishedWrites(const std::string& fullPath);
    /// Called after every write that succeeded: the browser copies the save folder to its
    /// lasting storage then.
    std::function<void()> onWritten;

  private:
    FileUtils() = default;

    /// `path` as a folder: taken under the asset root when relative, ending in "/".
    std::string resolveFolder(const std::string& path) const;

    std::string _resourceRoot;
    std::string _writablePath;
    std::vector<std::string> _searchPaths;
    std::unordered_map<std::string, std::string> _fullPathCache;
};

}  // namespace engine
