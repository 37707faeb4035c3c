#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "support/TempFolder.h"

// A desktop has no gifts to count: the title's gift button shows only when the command line
// gives a gift count. Seen the way a player sees it, in the program's own screenshots of the
// title.
namespace {

struct PictureDeleter {
    void operator()(unsigned char* pixels) const { stbi_image_free(pixels); }
};

class GiftButtonTest : public ::testing::Test {
  protected:
    // The gift button's square on the 720 x 1280 offscreen frame, rows from the top.
    static constexpr int kLeft = 60, kTop = 60, kSide = 120;

    // The pixels of the gift button's square on the title, as the program draws it with
    // `extra` arguments.
    std::vector<unsigned char> giftSquare(const std::vector<std::string>& extra) {
        const std::string shot = folder.file("shot" + std::to_string(++runs) + ".png");
        ProgramRun::Setup setup;
        setup.args = {"--data-dir", folder.file("saves"), "--offscreen", "--loading-ms",
                      "0",          "--frames",           "60",          "--screenshot",
                      shot};
        setup.args.insert(setup.args.end(), extra.begin(), extra.end());
        const ProgramRun::Outcome outcome = ProgramRun::run(setup);
        EXPECT_EQ(outcome.code, 0) << outcome.err;
        int width = 0, height = 0, channels = 0;
        std::unique_ptr<unsigned char, PictureDeleter> pixels(
            stbi_load(shot.c_str(), &width, &height, &channels, 3));
        if (!pixels || width != 720 || height != 1280) {
            ADD_FAILURE() << "no 720 x 1280 screenshot";
            return {};
        }
        std::vector<unsigned char> square;
        for (int y = kTop; y < kTop + kSide; ++y) {
            const unsigned char* row =
                pixels.get() + (static_cast<std::size_t>(y) * width + kLeft) * 3;
            square.insert(square.end(), row, row + kSide * 3);
        }
        return square;
    }

    TempFolder folder;
    int runs = 0;
};

TEST_F(GiftButtonTest, HiddenUnlessTheCommandLineGivesAGiftCount) {
    const std::vector<unsigned char> hidden = giftSquare({"--gift-count", "-1"});
    ASSERT_FALSE(hidden.empty());
    EXPECT_EQ(giftSquare({}), hidden) << "the gift button shows without a gift count";
    for (const char* count : {"0", "3"})
        EXPECT_NE(giftSquare({"--gift-count", count}), hidden) << "no gift button for " << count;
}

}  // namespace
