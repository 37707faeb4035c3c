// assetgen: writes the game's asset tree (pictures, sheets, fonts, particles, sounds) from
// the recipes under content/, and draws a contact sheet of the pictures for review.
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>

#include "AssetWriter.h"
#include "ContactSheet.h"
#include "FontLibrary.h"
#include "ImageEncoder.h"
#include "Studio.h"
#include "art/ArtRecipes.h"
#include "sound/SoundRecipes.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: assetgen OUTDIR\n"
                 "       assetgen --contact-sheet FILE.png [OUTDIR]\n"
                 "Writes the asset tree to OUTDIR/res; draws every picture with its name on "
                 "FILE.png.\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<std::filesystem::path> outDir;
    std::optional<std::filesystem::path> sheetFile;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--contact-sheet" && i + 1 < argc) {
            sheetFile = argv[++i];
        } else if (!arg.empty() && arg[0] != '-' && !outDir) {
            outDir = arg;
        } else {
            return usage();
        }
    }
    if (!outDir && !sheetFile) return usage();

    try {
        const auto start = std::chrono::steady_clock::now();
        FontLibrary fonts(TAVO_FONT_DIR);
        {
            ContactSheet sheet(fonts);
            std::optional<std::filesystem::path> res;
            if (outDir) res = *outDir / "res";
            AssetWriter writer(res, sheetFile ? &sheet : nullptr);
            Studio studio{writer, fonts};
            art::makeAll(studio);
            sound::makeAll(studio);
            if (sheetFile) {
                const Canvas composed = sheet.compose();
                const auto png = ImageEncoder::png(composed);
                std::FILE* f = std::fopen(sheetFile->c_str(), "wb");
                if (!f || std::fwrite(png.data(), 1, png.size(), f) != png.size()) {
                    if (f) std::fclose(f);
                    std::fprintf(stderr, "assetgen: cannot write %s\n", sheetFile->c_str());
                    return 1;
                }
                std::fclose(f);
            }
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::printf("assetgen: %d files in %.2f s\n", writer.fileCount(), seconds);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
