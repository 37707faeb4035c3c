// Lists the fuzz targets, or fills a target's corpus folder with its seeds: the asset files
// that match its patterns and the kept regression inputs.
#include <cstdio>
#include <filesystem>
#include <string>

#include "feeds/ReaderFeeds.h"

namespace {

// Files already in the corpus under other names stay. A file that fails to copy is left out of the
// printed count, and the result is 0 even then.
int copySeeds(const ReaderFeeds::Target& target, const std::filesystem::path& corpus) {
    std::filesystem::create_directories(corpus);
    int copied = 0;
    auto copy = [&](const std::filesystem::path& from, const std::string& as) {
        std::error_code error;
        std::filesystem::copy_file(from, corpus / as,
                                   std::filesystem::copy_options::overwrite_existing, error);
        copied += error ? 0 : 1;
    };
    for (const std::string& name : ReaderFeeds::seedNames(target, TAVO_ASSET_ROOT)) {
        // The corpus is flat, so slashes become underscores: fonts/a.fnt is stored as
        // asset-fonts_a.fnt. The prefix keeps assets apart from the kept inputs.
        std::string flat = "asset-" + name;
        for (char& c : flat)
            c = c == '/' ? '_' : c;
        copy(std::filesystem::path(TAVO_ASSET_ROOT) / name, flat);
    }
    std::filesystem::path kept = std::filesystem::path(TAVO_REGRESSION_DIR) / target.name;
    std::error_code error;
    // A target without a regression folder sets the error code instead of throwing, and the loop
    // then runs zero times.
    for (const auto& entry : std::filesystem::directory_iterator(kept, error)) {
        if (entry.is_regular_file()) copy(entry.path(), "kept-" + entry.path().filename().string());
    }
    std::printf("%s: %d seeds\n", target.name, copied);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--list") {
        for (const ReaderFeeds::Target& target : ReaderFeeds::targets())
            std::printf("%s\n", target.name);
        return 0;
    }
    // A wrong argument count and an unknown target both end as null, so they share the usage
    // message and exit code 2.
    const ReaderFeeds::Target* target = argc == 3 ? ReaderFeeds::find(argv[1]) : nullptr;
    if (!target) {
        std::fprintf(stderr, "usage: fuzz_seeds --list | fuzz_seeds TARGET CORPUS_FOLDER\n");
        return 2;
    }
    return copySeeds(*target, argv[2]);
}
