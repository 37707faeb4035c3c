// levelgen: writes the levels' data files and path pictures from content/levels, or builds a
// level pack.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "LevelGenerator.h"
#include "PackBuilder.h"

namespace {

// Returns the exit status as well as printing, so main can end with `return usage()`; 2 tells a
// wrong command line from a failed run, which gives 1.
int usage() {
    std::fprintf(stderr,
                 "usage: levelgen SOURCEDIR OUTDIR\n"
                 "       levelgen --pack PACKDIR --out OUTDIR\n"
                 "The first reads SOURCEDIR/levels.json and SOURCEDIR/paths/<n>.json and writes "
                 "the level files, path files and path pictures under OUTDIR/res. The second "
                 "builds the level pack in PACKDIR (see docs/level-packs.md) into OUTDIR, for "
                 "tavo2 --levels OUTDIR.\n");
    return 2;
}

// Returns the exit status for main. The build starts only when reading left `faults` empty;
// anything thrown here goes up to main's handler.
int buildPack(const std::filesystem::path& folder, const std::filesystem::path& out) {
    std::vector<std::string> faults;
    levels::PackSource pack = levels::PackSource::read(folder, faults);
    // All faults are printed before giving up, so one run lists them together. The join puts the
    // pack's folder in front: "a.json: bad" in folder "p" prints as "p/a.json: bad".
    for (const std::string& fault : faults)
        std::fprintf(stderr, "levelgen: %s\n", (folder / fault).c_str());
    if (!faults.empty()) {
        std::fprintf(stderr, "levelgen: %zu faults; the pack is not built\n", faults.size());
        return 1;
    }
    levels::PackBuilder::build(pack, out);
    std::printf("levelgen: pack \"%s\": %zu levels, %zu path sets, in %s\n", pack.name.c_str(),
                pack.levels.size(), pack.sets.size(), out.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // argc counts the program's name, so four arguments make 5. It is tested first because argv[3]
    // may not exist in a shorter command line.
    const bool pack =
        argc == 5 && std::string(argv[1]) == "--pack" && std::string(argv[3]) == "--out";
    if (argc != 3 && !pack) return usage();
    try {
        if (pack) return buildPack(argv[2], argv[4]);
        levels::LevelGenerator::Summary summary =
            levels::LevelGenerator::generate(argv[1], std::filesystem::path(argv[2]) / "res");
        std::printf("levelgen: %d levels, %d path sets, %d paths, %zu points\n", summary.levels,
                    summary.pathSets, summary.paths, summary.points);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "levelgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
