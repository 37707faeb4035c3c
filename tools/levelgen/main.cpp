// levelgen: writes the levels' data files and path pictures from content/levels.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "LevelGenerator.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr,
                     "usage: levelgen SOURCEDIR OUTDIR\n"
                     "Reads SOURCEDIR/levels.json and SOURCEDIR/paths/<n>.json and writes the "
                     "level files, path files and path pictures under OUTDIR/res.\n");
        return 2;
    }
    try {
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
