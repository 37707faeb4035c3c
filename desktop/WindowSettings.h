#pragma once

#include <optional>
#include <string>

#include "engine/platform/SdlWindowView.h"

/// The desktop window as the player left it, kept in "window.json" beside the saves: size and
/// place in points, fullscreen, and whether losing the focus pauses the game. A missing file
/// gives the defaults; a damaged one is logged and gives the defaults too (it is written
/// again at the next exit).
struct WindowSettings {
    /// The file's name in the data folder.
    static constexpr const char* kFileName = "window.json";
    /// Sizes outside these bounds are not a window anyone left.
    static constexpr int kMinSide = 90;
    static constexpr int kMaxSide = 16384;

    int width = 360;
    int height = 640;
    std::optional<int> x;  ///< none: the system places the window
    std::optional<int> y;
    bool fullscreen = false;
    bool pauseOnFocusLoss = true;

    /// The settings in `path`.
    static WindowSettings load(const std::string& path);
    /// Writes them to `path` atomically (as the saves are written). False when it cannot.
    bool save(const std::string& path) const;
    /// The file's text.
    std::string toJson() const;
    /// Reads `text`; nothing when it is not such a file, with the reason in `why`.
    static std::optional<WindowSettings> fromJson(const std::string& text, std::string& why);

    /// The window these settings open.
    engine::SdlWindowView::Options windowOptions() const;
    /// Takes the size, place and fullscreen the window has now.
    void remember(const engine::SdlWindowView::Placement& placement);

    bool operator==(const WindowSettings&) const = default;
};
