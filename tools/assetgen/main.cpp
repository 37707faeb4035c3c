// assetgen: writes the game's asset tree (pictures, sheets, fonts, particles, sounds) from
// the recipes under content/, and draws a contact sheet of the pictures for review.
#include <cairo-svg.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "AssetWriter.h"
#include "Canvas.h"
#include "ContactSheet.h"
#include "FontLibrary.h"
#include "ImageEncoder.h"
#include "Studio.h"
#include "art/ArtRecipes.h"
#include "sound/SoundRecipes.h"

namespace {

// The sizes of the desktop's application icon, as the icon theme's folders name them.
constexpr int kIconSizes[] = {48, 64, 128, 256, 512};

// Returns the exit status for a bad command line, 2, which callers can tell from the 1 of a failed
// run.
int usage() {
    std::fprintf(stderr,
                 "usage: assetgen OUTDIR\n"
                 "       assetgen --contact-sheet FILE.png [OUTDIR]\n"
                 "       assetgen --icons ICONDIR\n"
                 "Writes the asset tree to OUTDIR/res; draws every picture with its name on "
                 "FILE.png; writes the application icon as ICONDIR/<size>x<size>/apps/tavo2.png "
                 "and ICONDIR/scalable/apps/tavo2.svg.\n");
    return 2;
}

// Creates the parent folders, writes all the bytes and reports any failure once on stderr, so
// callers only need to pass the result on.
bool writeFile(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
    // With an error code the folder creation does not throw; if it fails, the open below fails too
    // and gives the message.
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::FILE* f = std::fopen(file.c_str(), "wb");
    bool written = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Buffered bytes may reach the file only on closing, so a failed close counts as a failed
    // write.
    if (f && std::fclose(f) != 0) written = false;
    if (!written) std::fprintf(stderr, "assetgen: cannot write %s\n", file.c_str());
    return written;
}

// The icon at each size, drawn for that size rather than resampled, and as an SVG.
int writeIcons(const std::filesystem::path& folder) {
    FontLibrary fonts(TAVO_FONT_DIR);
    // Has neither a folder nor a contact sheet; it is here because Studio must refer to a writer.
    AssetWriter nowhere(std::nullopt, nullptr);
    const Studio studio{nowhere, fonts};
    for (int size : kIconSizes) {
        Canvas icon(size, size);
        // The recipe draws in a square of 512 units, so the 48 pixel icon is drawn at a scale of
        // 48 / 512 = 0.09375.
        cairo_scale(icon.cr(), size / 512.0, size / 512.0);
        art::drawAppIcon(icon.cr(), studio);
        const std::string sizeFolder = std::to_string(size) + "x" + std::to_string(size);
        if (!writeFile(folder / sizeFolder / "apps" / "tavo2.png", ImageEncoder::png(icon)))
            return 1;
    }
    const std::filesystem::path svg = folder / "scalable" / "apps" / "tavo2.svg";
    // This overload throws on failure, and the handler in main turns that into a message and
    // status 1.
    std::filesystem::create_directories(svg.parent_path());
    cairo_surface_t* surface = cairo_svg_surface_create(svg.c_str(), 512, 512);
    cairo_t* cr = cairo_create(surface);
    art::drawAppIcon(cr, studio);
    cairo_destroy(cr);
    // Finishing writes out the rest of the SVG, so the status is read after it, and before the
    // surface is destroyed.
    cairo_surface_finish(surface);
    const bool written = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!written) std::fprintf(stderr, "assetgen: cannot write %s\n", svg.c_str());
    return written ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<std::filesystem::path> outDir;
    std::optional<std::filesystem::path> sheetFile;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Accepted only as the whole command line, the option and its folder. In any other
        // combination it falls through to the usage text, because it starts with a dash.
        if (arg == "--icons" && i + 1 < argc && argc == 3) {
            try {
                return writeIcons(argv[i + 1]);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "assetgen: %s\n", e.what());
                return 1;
            }
        }
        if (arg == "--contact-sheet" && i + 1 < argc) {
            // Steps over the file name so that the next round does not take it for OUTDIR.
            sheetFile = argv[++i];
        } else if (!arg.empty() && arg[0] != '-' && !outDir) {
            // One plain argument is taken as OUTDIR; a second one, an empty one or an unknown
            // option ends in the usage text.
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
            // Declared before the writer, which gets a pointer to it, so that it is destroyed
            // after the writer.
            ContactSheet sheet(fonts);
            std::optional<std::filesystem::path> res;
            // Stays empty when only a contact sheet is asked for; the recipes run all the same.
            if (outDir) res = *outDir / "res";
            AssetWriter writer(res, sheetFile ? &sheet : nullptr);
            Studio studio{writer, fonts};
            art::makeAll(studio);
            sound::makeAll(studio);
            if (sheetFile) {
                // Composed only after all recipes have run, and its time is part of the total
                // printed below.
                const Canvas composed = sheet.compose();
                if (!writeFile(*sheetFile, ImageEncoder::png(composed))) return 1;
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
