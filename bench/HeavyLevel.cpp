/*
 * Encodes the fixture level and writes it into a new temporary folder that the destructor removes.
 */
#include "HeavyLevel.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "data/StringUtil.h"

HeavyLevel::HeavyLevel() {
    std::ifstream in(TAVO_HEAVY_LEVEL, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string pattern = (std::filesystem::temp_directory_path() / "heavy-XXXXXX").string();
    // With an empty text no folder is made. mkdtemp writes the real name over the X letters in
    // pattern, which the paths below use.
    if (text.empty() || !mkdtemp(pattern.data())) return;
    const std::filesystem::path file =
        std::filesystem::path(pattern) / "level_data_encode" / (std::to_string(kLevel) + ".a");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << StringUtil::encodeData(text);
    _folder = pattern + "/";
}

HeavyLevel::~HeavyLevel() {
    std::error_code error;
    // With an error code, a failed removal does not throw out of the destructor.
    if (!_folder.empty()) std::filesystem::remove_all(_folder, error);
}
