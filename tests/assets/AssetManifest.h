#pragma once

#include <string>
#include <vector>

/// Every file the game loads from its asset tree, with what the game relies on. This is
/// the one list the asset tests check the generated tree against.
namespace manifest {

/// A picture and, where the game relies on it, its size (0 = any size).
struct Picture {
    std::string name;
    int width = 0;
    int height = 0;
};

/// Every picture the game names directly (sheet pages and particle textures are found
/// through the files that name them).
const std::vector<Picture>& pictures();
/// A digit sheet and the start of its frame names ("number_N_" for "number_N_%d.png").
struct DigitSheet {
    std::string plist;
    std::string framePrefix;
};
/// The four digit sheets.
const std::vector<DigitSheet>& digitSheets();
/// The particle files.
const std::vector<std::string>& particleFiles();
/// The bitmap font.
inline const std::string kFont = "ui_font.fnt";
/// Every text the game prints with the bitmap font, its formats filled with examples.
const std::vector<std::string>& fontTexts();
/// The sound effects under "Audio/".
const std::vector<std::string>& effects();
/// The two music loops, the calm one first, and their lengths in samples at 44100 Hz as
/// docs/asset-formats.md gives them (eight bars at 98 and at 147 beats a minute).
inline const std::string kCalmLoop = "Audio/background.mp3";
inline const std::string kUrgentLoop = "Audio/dangerous.mp3";
inline constexpr size_t kCalmLoopSamples = 864000;
inline constexpr size_t kUrgentLoopSamples = 576000;

}  // namespace manifest
