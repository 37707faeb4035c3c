#pragma once

#include <string>

/// The folder of the save files on the desktop, and this process's hold on it. The folder is
/// the command line's, else "tavo2/tavo-2" under the XDG data folder ($XDG_DATA_HOME when it
/// is an absolute path, else $HOME/.local/share). It is made when missing and locked (`flock`
/// on "tavo-2.lock" inside it) for the life of the object, so that a second copy of the game
/// on the same folder cannot overwrite the first one's progress. When there is no folder, it
/// cannot be made or written, or another copy holds it, the game plays without saving and says
/// why; it never falls back to the working folder.
class DataFolder {
  public:
    /// Chooses, makes and locks the folder; `dataDir` is the command line's (or "").
    explicit DataFolder(const std::string& dataDir);
    /// Lets the folder go.
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    /// The folder, absolute; "" when none could be named.
    const std::string& path() const { return _path; }

  private:
    /// Makes the folder when it is missing; false (saving stopped) when it cannot be made.
    bool make();
    /// Takes the lock; a second copy stops saving, and so does a folder where no lock file can
    /// be made (read-only): its saves could not be written either.
    void lock();

    std::string _path;
    int _lockFile = -1;
};
