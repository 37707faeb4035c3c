#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "RenderFixture.h"
#include "engine/render/PictureFile.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// Each picture 2 x 2: the top row red, green; the bottom row blue and a fourth colour.
struct PictureCase {
    const char* file;
    std::array<Color4B, 4> pixels;  // rows top first
};

void PrintTo(const PictureCase& c, std::ostream* out) {
    *out << c.file;
}

class PictureFileTest : public ::testing::TestWithParam<PictureCase> {};

// Whatever the file's own layout (a palette with clear entries, a colour key, no alpha at
// all), the pixels come out as straight RGBA.
TEST_P(PictureFileTest, DecodesToStraightRgba) {
    const PictureCase& c = GetParam();
    const PictureFile picture =
        PictureFile::read(std::string(TAVO_FIXTURES_DIR) + "/pictures/" + c.file);
    ASSERT_EQ(picture.fault, PictureFile::Fault::None) << picture.reason;
    ASSERT_EQ(picture.width, 2);
    ASSERT_EQ(picture.height, 2);
    for (std::size_t i = 0; i < 4; ++i) {
        const Color4B expected = c.pixels[i];
        const std::uint8_t* got = picture.rgba.data() + i * 4;
        EXPECT_EQ((Color4B{got[0], got[1], got[2], got[3]}), expected) << "pixel " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PictureFileTest,
    ::testing::Values(
        PictureCase{"rgb.png",
                    {{{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {10, 20, 30, 255}}}},
        PictureCase{"rgb-with-colour-key.png",
                    {{{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 0}, {10, 20, 30, 255}}}},
        PictureCase{"indexed-with-clear-entries.png",
                    {{{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0}, {255, 0, 0, 255}}}}),
    [](const auto& info) {
        std::string name = info.param.file;
        name = name.substr(0, name.find('.'));
        std::erase(name, '-');
        return name;
    });

TEST(PictureFile, SaysWhyThereAreNoPixels) {
    EXPECT_EQ(PictureFile::read("/no/such/picture.png").fault, PictureFile::Fault::Unreadable);
    const PictureFile garbage = PictureFile::decode({'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});
    EXPECT_EQ(garbage.fault, PictureFile::Fault::Undecodable);
    EXPECT_FALSE(garbage.reason.empty());
    EXPECT_TRUE(garbage.rgba.empty());
}

class PrefetchTest : public RenderFixture {
  protected:
    void TearDown() override {
        TextureCache::getInstance().removeAllTextures();
        RenderFixture::TearDown();
    }
};

// The texture is made from the pixels read ahead: a file rewritten after they were read does
// not show.
TEST_F(PrefetchTest, AddImageTakesThePictureReadAhead) {
    writePicture("ahead.png", 8, 8, kRed);
    TextureCache& cache = TextureCache::getInstance();
    cache.prefetch({"ahead.png"});
    cache.waitForPrefetch();
    writePicture("ahead.png", 8, 8, Color4B{0, 0, 255, 255});
    Texture2D* texture = cache.addImage("ahead.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(cache.addImage("ahead.png"), texture);
    Scene* scene = makeScene();
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(20, 20);
    scene->addChild(sprite);
    draw(*scene);
    EXPECT_TRUE(pixelIs(20, 20, kRed));
}

// A picture read ahead that cannot be decoded is refused and logged once, as if it were
// read when asked for; one that is missing is left to be refused then.
TEST_F(PrefetchTest, PicturesThatCannotBeReadAheadFailAsWithout) {
    writeFile("broken.png", "not a png at all");
    LogCapture log;
    TextureCache& cache = TextureCache::getInstance();
    cache.prefetch({"broken.png", "missing.png"});
    EXPECT_EQ(cache.addImage("broken.png"), nullptr);
    EXPECT_EQ(cache.addImage("broken.png"), nullptr);
    EXPECT_EQ(cache.addImage("missing.png"), nullptr);
    EXPECT_EQ(log.countContaining("cannot decode the picture \"broken.png\""), 1u);
    EXPECT_EQ(log.countContaining("cannot read the picture \"missing.png\""), 1u);
}

// What is never asked for is dropped with the cache's contents; a picture asked for later is
// read from its file as it is then.
TEST_F(PrefetchTest, EmptyingTheCacheDropsWhatWasReadAhead) {
    writePicture("later.png", 8, 8, kRed);
    TextureCache& cache = TextureCache::getInstance();
    cache.prefetch({"later.png"});
    cache.removeAllTextures();
    writePicture("later.png", 8, 8, Color4B{0, 0, 255, 255});
    Scene* scene = makeScene();
    Sprite* sprite = Sprite::create("later.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(20, 20);
    scene->addChild(sprite);
    draw(*scene);
    EXPECT_TRUE(pixelIs(20, 20, Color4B{0, 0, 255, 255}));
}

}  // namespace
