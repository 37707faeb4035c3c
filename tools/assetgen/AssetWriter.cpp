/*
 * Passes pictures, text and raw bytes through one routine that makes the folders, writes the file
 * and counts it; without a resource folder nothing is written, but pictures still reach the
 * contact sheet.
 */
#include "AssetWriter.h"

#include <fstream>
#include <stdexcept>

#include "Canvas.h"
#include "ContactSheet.h"
#include "ImageEncoder.h"

namespace {

constexpr int kJpegQuality = 92;

}  // namespace

void AssetWriter::picture(const std::string& name, const Canvas& canvas) {
    if (_sheet) _sheet->add(name, canvas);
    if (!writesFiles()) return;
    // The length check comes first because size() - 4 would wrap round for a shorter name.
    const bool jpeg = name.size() > 4 && name.compare(name.size() - 4, 4, ".jpg") == 0;
    bytes(name, jpeg ? ImageEncoder::jpg(canvas, kJpegQuality) : ImageEncoder::png(canvas));
}

void AssetWriter::text(const std::string& name, const std::string& content) {
    bytes(name, std::vector<unsigned char>(content.begin(), content.end()));
}

void AssetWriter::bytes(const std::string& name, const std::vector<unsigned char>& content) {
    if (!writesFiles()) return;
    const std::filesystem::path path = *_resFolder / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(content.data()),
               static_cast<std::streamsize>(content.size()));
    // A failed open also leaves the stream in a failed state and ends here.
    if (!file) throw std::runtime_error("cannot write " + path.string());
    ++_fileCount;
}
