#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AssetRoot.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

// A prefix laid out as the build or an install leaves it: the program in "bin/", an empty
// "assets" folder, and the asset trees named by `trees` (each with its "res" folder).
struct Layout {
    const char* name;
    std::vector<const char*> trees;
    const char* commandLine;
    const char* expected;  // inside the prefix, or as given on the command line
    const char* logged;    // what the debug line says it chose; "" for none
};

const Layout kLayouts[] = {
    {"buildTree", {"assets"}, "", "assets", "(the build tree)"},
    {"installed", {"share/tavo2"}, "", "share/tavo2", "(the installed copy)"},
    {"buildTreeFirst", {"assets", "share/tavo2"}, "", "assets", "(the build tree)"},
    {"commandLineFirst", {"assets", "share/tavo2"}, "/elsewhere", "/elsewhere", "command line"},
    // The build's "assets" folder without "res" is no asset tree; with nothing installed
    // either, the installed place is named (for the error message) and nothing is logged.
    {"emptyBuildTree", {}, "", "share/tavo2", ""},
};

TEST(AssetRoot, SearchesCommandLineThenBuildTreeThenInstalledPrefix) {
    for (const Layout& layout : kLayouts) {
        SCOPED_TRACE(layout.name);
        TempFolder prefix;
        std::filesystem::create_directories(prefix.file("bin"));
        std::filesystem::create_directories(prefix.file("assets"));
        for (const char* tree : layout.trees)
            std::filesystem::create_directories(prefix.file(std::string(tree) + "/res"));
        LogCapture log;
        std::string root = AssetRoot::find(layout.commandLine, prefix.file("bin/"));
        std::string expected =
            layout.expected[0] == '/' ? layout.expected : prefix.file(layout.expected);
        EXPECT_EQ(root, expected);
        if (*layout.logged) {
            EXPECT_TRUE(log.has(engine::LogLevel::Debug, {root, layout.logged}));
        } else {
            EXPECT_EQ(log.countContaining("assets:"), 0u);
        }
    }
}

}  // namespace
