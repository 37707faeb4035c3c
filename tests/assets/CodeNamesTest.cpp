#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "assets/AssetTree.h"
#include "assets/PlistDocument.h"

namespace fs = std::filesystem;

namespace {

// Every asset name the game's code spells out: the string literals of Classes/ that end in
// a picture, sheet, font or sound extension. A "%d" in a name is a numbered family.
std::set<std::string> namesInTheCode() {
    static const std::regex literal(R"re("([A-Za-z0-9_/%.]+\.(png|jpg|plist|fnt|mp3))")re");
    std::set<std::string> names;
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(TAVO_SOURCE_DIR) / "Classes")) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream source;
        source << in.rdbuf();
        std::string text = source.str();
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it)
            names.insert((*it)[1]);
    }
    return names;
}

// What the game can load by name: every file of the tree and every frame of its sheets.
std::set<std::string> loadableNames() {
    std::set<std::string> names;
    const fs::path res = asset_tree::resFolder();
    for (const auto& entry : fs::recursive_directory_iterator(res)) {
        if (!entry.is_regular_file()) continue;
        names.insert(fs::relative(entry.path(), res).generic_string());
        if (entry.path().extension() != ".plist") continue;
        PlistDocument sheet(entry.path());
        pugi::xml_node frames = PlistDocument::value(sheet.root(), "frames");
        for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key"))
            names.insert(key.text().get());
    }
    return names;
}

TEST(CodeNames, EveryAssetNameInTheGameCodeIsInTheTree) {
    std::set<std::string> code = namesInTheCode();
    ASSERT_GT(code.size(), 20u) << "the scan of Classes/ found too little to be the game";
    std::set<std::string> tree = loadableNames();
    for (const std::string& name : code) {
        if (name.find("%d") == std::string::npos) {
            EXPECT_TRUE(tree.count(name)) << name << " is loaded by the game but not generated";
            continue;
        }
        // A numbered family: the numbers the game uses start at 0 or 1 and run without gaps.
        int found = 0;
        for (int n = 0; n <= 99; ++n) {
            char expanded[128];
            std::snprintf(expanded, sizeof expanded, name.c_str(), n);
            found += static_cast<int>(tree.count(expanded));
        }
        EXPECT_GT(found, 0) << "no file or frame of the family " << name;
    }
}

}  // namespace
