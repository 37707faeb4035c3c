// levelcheck: loads every level from an asset tree through the game's own loader and checks
// it against the rules of play; exits non-zero with one line per fault.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "LevelCheck.h"
#include "PackCheck.h"
#include "ReviewSheet.h"

namespace {

// Returns 2 so that a script can tell a wrong command line from faults found, which give 1.
int usage() {
    std::fprintf(stderr,
                 "usage: levelcheck ASSETROOT [--levels N] [--sheet FILE.png]\n"
                 "       levelcheck --pack PACKDIR\n"
                 "Checks levels 1 to N (default %d) of ASSETROOT/res; --sheet also draws every "
                 "path set with the screen's controls and the cannon's reach over it. With "
                 "--pack, checks the level pack whose sources are in PACKDIR by the same rules "
                 "and names the file and line of every fault.\n",
                 levels::LevelCheck::kLevelCount);
    return 2;
}

// A pack that makes the checker throw ends with the same exit code as one with faults, but with
// the exception's text instead of a list.
int checkPack(const std::string& folder) {
    std::vector<std::string> faults;
    try {
        faults = levels::PackCheck::run(folder);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "levelcheck: %s\n", e.what());
        return 1;
    }
    for (const std::string& fault : faults)
        std::fprintf(stderr, "levelcheck: %s/%s\n", folder.c_str(), fault.c_str());
    if (!faults.empty()) {
        std::fprintf(stderr, "levelcheck: %zu faults in the pack %s\n", faults.size(),
                     folder.c_str());
        return 1;
    }
    std::printf("levelcheck: the pack %s passes every rule\n", folder.c_str());
    return 0;
}

}  // namespace

// Pack mode is recognised only as exactly `--pack PACKDIR`; in any other arrangement `--pack`
// falls through to the usage text. Otherwise the options and the asset root may come in any order.
int main(int argc, char** argv) {
    std::string root;
    std::string sheet;
    if (argc == 3 && std::string(argv[1]) == "--pack") return checkPack(argv[2]);
    int count = levels::LevelCheck::kLevelCount;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--levels" && i + 1 < argc) {
            // `atoi` gives 0 for text that is not a number, so the test below rejects that as well
            // as zero and negative counts.
            count = std::atoi(argv[++i]);
            if (count < 1) return usage();
        } else if (arg == "--sheet" && i + 1 < argc) {
            sheet = argv[++i];
        } else if (root.empty() && !arg.empty() && arg[0] != '-') {
            root = arg;
        } else {
            // Reached by an unknown option, an option without its value, an empty argument or a
            // second root.
            return usage();
        }
    }
    if (root.empty()) return usage();

    std::vector<std::string> faults = levels::LevelCheck::run(root, count);
    for (const std::string& fault : faults)
        std::fprintf(stderr, "levelcheck: %s\n", fault.c_str());
    // The sheet is drawn before the faults decide the exit code, so a failing asset tree still
    // gets its picture. If drawing fails, the faults have already been printed.
    if (!sheet.empty() && !levels::ReviewSheet::draw(root, count, sheet)) {
        std::fprintf(stderr, "levelcheck: cannot draw %s\n", sheet.c_str());
        return 1;
    }
    if (!faults.empty()) {
        std::fprintf(stderr, "levelcheck: %zu faults in %d levels\n", faults.size(), count);
        return 1;
    }
    std::printf("levelcheck: %d levels pass every rule\n", count);
    return 0;
}
