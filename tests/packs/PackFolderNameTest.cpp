/*
 * Checks that a pack name turns into a folder name made of a readable slug, a dash and a hash,
 * using only lower-case letters, digits and dashes. One test compares the slug with a table, the
 * other shows that the hash separates names whose slugs are equal.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/LevelPack.h"

namespace {

// The folder's readable part; the hash after it is checked on its own.
struct NameCase {
    std::string name;
    std::string readable;
};

// Runs of other characters become one dash, and dashes at the ends are dropped. The slug is cut at
// 40 characters: 39 b's and a dash fill it, and the dash then goes, leaving 39.
const NameCase kNames[] = {
    {"Example pack", "example-pack"},
    {"  Spaces  around  ", "spaces-around"},
    {"../../etc/passwd", "etc-passwd"},
    {"..", "pack"},
    {".", "pack"},
    {"!!!", "pack"},
    {"\xc3\x9cnic\xc3\xb8"
     "de",
     "nic-de"},
    {"CAPITALS 123", "capitals-123"},
    {std::string(100, 'a'), std::string(40, 'a')},
    {std::string(39, 'b') + "-" + std::string(20, 'c'), std::string(39, 'b')},
};

TEST(PackFolderName, IsAShortSlugOfTheNameAndAHashOfIt) {
    for (const NameCase& c : kNames) {
        const std::string folder = LevelPack::folderName(c.name);
        SCOPED_TRACE("name \"" + c.name + "\" gives \"" + folder + "\"");
        EXPECT_EQ(folder.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-"),
                  std::string::npos);
        // The 9 extra characters are the dash and eight hexadecimal digits.
        ASSERT_EQ(folder.size(), c.readable.size() + 9);
        EXPECT_EQ(folder.substr(0, c.readable.size() + 1), c.readable + "-");
        EXPECT_EQ(folder.substr(c.readable.size() + 1).find_first_not_of("0123456789abcdef"),
                  std::string::npos);
        EXPECT_EQ(LevelPack::folderName(c.name), folder) << "the same pack keeps its folder";
    }
}

// Names that read alike must not share one pack's progress.
TEST(PackFolderName, NamesThatReadAlikeGetFoldersOfTheirOwn) {
    const std::string alike[] = {"My pack", "my pack", "My Pack!",
                                 "my-pack", "MY PACK", "my  pack"};
    std::set<std::string> folders;
    for (const std::string& name : alike) {
        const std::string folder = LevelPack::folderName(name);
        EXPECT_EQ(folder.rfind("my-pack-", 0), 0u) << folder;
        folders.insert(folder);
    }
    // A set drops duplicates, so the sizes agree only if all six folders differ.
    EXPECT_EQ(folders.size(), std::size(alike));
}

}  // namespace
