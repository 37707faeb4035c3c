/*
 * Checks each digit sheet against the page picture it names. The metadata leads to the page and
 * its size; then the frames of the digits 0 to 9 are looked up by name and measured on the page.
 * Rectangles, widths and heights gathered on the way serve the overlap check and the final
 * comparison of sizes.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "AssetManifest.h"
#include "AssetTree.h"
#include "Picture.h"
#include "PlistDocument.h"

namespace {

class DigitSheet : public ::testing::TestWithParam<manifest::DigitSheet> {};

// Drops the prefix's last character, so a prefix `red_` gives `red`. What is left must be unique
// and made of letters, digits or underscores, as GoogleTest requires of test names.
std::string sheetName(const ::testing::TestParamInfo<manifest::DigitSheet>& info) {
    return info.param.framePrefix.substr(0, info.param.framePrefix.size() - 1);
}

TEST_P(DigitSheet, HoldsTenDigitFramesInsideItsPage) {
    const manifest::DigitSheet& sheet = GetParam();
    const std::filesystem::path file = asset_tree::path(sheet.plist);
    const PlistDocument doc(file);
    ASSERT_TRUE(doc.root()) << sheet.plist << " is not a property list";
    const pugi::xml_node meta = PlistDocument::value(doc.root(), "metadata");
    const pugi::xml_node frames = PlistDocument::value(doc.root(), "frames");
    ASSERT_TRUE(meta && frames);

    const std::string pageName = PlistDocument::value(meta, "textureFileName").child_value();
    const Picture page(file.parent_path() / pageName);
    ASSERT_TRUE(page.valid()) << "page " << pageName << " of " << sheet.plist;
    const auto size = PlistDocument::pair(PlistDocument::value(meta, "size"));
    // Fatal, because `size` is dereferenced next and is empty when the entry is missing or
    // malformed.
    ASSERT_TRUE(size);
    EXPECT_EQ(size->first, page.width());
    EXPECT_EQ(size->second, page.height());

    int entries = 0;
    // Counted on its own, since the loop over the digits looks frames up by name and would not
    // notice an extra one.
    for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key"))
        ++entries;
    EXPECT_EQ(entries, 10) << "a digit sheet holds the ten digits and nothing else";

    std::vector<PlistDocument::Rect> rects;
    std::set<int> widths, heights;
    for (int d = 0; d <= 9; ++d) {
        const std::string name = sheet.framePrefix + std::to_string(d) + ".png";
        const pugi::xml_node frame = PlistDocument::value(frames, name);
        ASSERT_TRUE(frame) << name << " missing from " << sheet.plist;
        const auto r = PlistDocument::rect(PlistDocument::value(frame, "frame"));
        ASSERT_TRUE(r) << name;
        EXPECT_TRUE(r->x >= 0 && r->y >= 0 && r->w > 0 && r->h > 0 && r->x + r->w <= page.width() &&
                    r->y + r->h <= page.height())
            << name << " lies outside its page";
        const auto source = PlistDocument::pair(PlistDocument::value(frame, "sourceSize"));
        ASSERT_TRUE(source) << name;
        // Equal sizes mean that no transparent margin was trimmed: a 20 x 30 frame needs a
        // sourceSize of `{20,30}`.
        EXPECT_EQ(*source, std::make_pair(r->w, r->h)) << name << " is not stored whole";
        int ink = 0;
        for (int y = r->y; y < r->y + r->h; ++y) {
            for (int x = r->x; x < r->x + r->w; ++x)
                ink += page.at(x, y, 3) > 128;
        }
        // More than an eighth of the frame must be over half opaque: a 24 x 32 frame has 768
        // pixels and needs at least 97.
        EXPECT_GT(ink, r->w * r->h / 8) << name << " shows no digit";
        for (const auto& other : rects) {
            // Right and bottom edges are exclusive, so frames may touch: one at x 0 with width 20
            // is apart from one at x 20.
            const bool apart = r->x + r->w <= other.x || other.x + other.w <= r->x ||
                               r->y + r->h <= other.y || other.y + other.h <= r->y;
            EXPECT_TRUE(apart) << name << " overlaps another frame";
        }
        // Added only after the comparison, so a frame is never tested against itself and each pair
        // is tested once.
        rects.push_back(*r);
        widths.insert(r->w);
        heights.insert(r->h);
    }
    // The sets drop duplicates, so their sizes count distinct values: one shared height, and at
    // least two widths among the digits.
    EXPECT_EQ(heights.size(), 1u) << "digits of a series stand on one line";
    EXPECT_GT(widths.size(), 1u) << "digits are proportional";
}

INSTANTIATE_TEST_SUITE_P(Tree, DigitSheet, ::testing::ValuesIn(manifest::digitSheets()), sheetName);

}  // namespace
