// Every kept fuzz input and every seed goes through the same reader entry points as the fuzz
// targets, so that a fixed crash stays fixed in the ordinary and sanitizer builds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "feeds/FuzzWorkspace.h"
#include "feeds/ReaderFeeds.h"

// Test names show the reader, not the bytes of its table entry.
void PrintTo(const ReaderFeeds::Target& target, std::ostream* out) {
    *out << target.name;
}

namespace {

const std::string kAssetRoot = std::string(TAVO_BINARY_DIR) + "/assets/res/";
const std::filesystem::path kKeptRoot = std::filesystem::path(TAVO_FIXTURES_DIR) / "fuzz";

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::filesystem::path> keptInputs(const ReaderFeeds::Target& target) {
    std::vector<std::filesystem::path> kept;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(kKeptRoot / target.name, error))
        if (entry.is_regular_file()) kept.push_back(entry.path());
    return kept;
}

class FuzzReplay : public ::testing::TestWithParam<ReaderFeeds::Target> {};

TEST_P(FuzzReplay, SeedsAndKeptInputsKeepEveryProperty) {
    const ReaderFeeds::Target& target = GetParam();
    std::vector<std::string> seeds = ReaderFeeds::seedNames(target, kAssetRoot);
    // A pattern that matches nothing would leave the target without its seed corpus.
    EXPECT_EQ(seeds.empty(), target.seedPatterns.empty()) << "no asset matches the patterns";
    std::vector<std::filesystem::path> inputs = keptInputs(target);
    for (const std::string& name : seeds)
        inputs.push_back(kAssetRoot + name);
    ASSERT_FALSE(inputs.empty()) << "neither seeds nor kept inputs";
    FuzzWorkspace workspace(kAssetRoot);
    for (const std::filesystem::path& path : inputs)
        EXPECT_EQ(target.feed(workspace, readFile(path)), "") << path;
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzReplay, ::testing::ValuesIn(ReaderFeeds::targets()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
