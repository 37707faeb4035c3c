#pragma once

#include <string>
#include <string_view>

/// A temporary folder put in front of the generated asset tree, so that one input can stand in
/// for one asset file while every other file the reader needs comes from the real tree. It is
/// also the writable folder for save files. Log lines are dropped while it lives.
class FuzzWorkspace {
  public:
    /// Creates the folder and points the file search paths at it, then at `assetRoot`.
    explicit FuzzWorkspace(std::string assetRoot);
    /// Removes the folder and gives the log back to stderr.
    ~FuzzWorkspace();
    FuzzWorkspace(const FuzzWorkspace&) = delete;
    FuzzWorkspace& operator=(const FuzzWorkspace&) = delete;

    /// Writes `content` as `name` (relative to the folder), creating folders on the way.
    void write(const std::string& name, std::string_view content) const;
    /// Removes `name` (relative to the folder) if it is there.
    void remove(const std::string& name) const;
    /// The text of the real asset `name`, or "" when the tree lacks it.
    std::string readAsset(const std::string& name) const;
    /// Puts the search paths back to the folder, then the asset tree, forgetting cached look-ups.
    void restoreSearchPaths() const;
    /// The folder, ending in "/".
    const std::string& folder() const { return _folder; }

  private:
    std::string _assetRoot;
    std::string _folder;
};
