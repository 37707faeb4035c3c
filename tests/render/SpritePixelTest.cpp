/*
 * Draws small generated pictures as sprites and reads single pixels back, to check where a sprite
 * lands, which way round it is and which part of its texture it shows. A drawing test writes its
 * picture, builds the sprite, adds it to the fixture's scene, draws, and only then probes, since
 * the probes read what the last draw left. The sprites sit at (60, 100), so the expected boxes can
 * be worked out by hand. Other tests need no drawing and compare sizes and texture pointers
 * instead.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <ostream>

#include "RenderFixture.h"
#include "engine/render/GL.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// A 20 x 10 picture in four quadrants, so that a drawn sprite shows its orientation.
Color4B quadrant(int x, int y) {
    // Here y counts down from the picture's top row, while the pixel checks count y up from the
    // bottom of the view.
    bool left = x < 10, top = y < 5;
    if (top) return left ? kRed : kGreen;
    return left ? kBlue : kWhite;
}

// One way of placing the 20 x 10 picture at (60, 100), with the box and corner colours that must
// result.
struct Placement {
    const char* name;
    Vec2 anchor;
    float scaleX, scaleY;
    float rotation;
    // Expected pixels covered: [minX, maxX) x [minY, maxY), y up.
    int minX, maxX, minY, maxY;
    // The colours expected at the covered box's corners.
    Color4B topLeft, topRight, bottomLeft, bottomRight;
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as
// Placement. A failure then prints the case's name instead of the struct's raw bytes.
void PrintTo(const Placement& c, std::ostream* os) {
    *os << c.name;
}

class SpritePlacementTest : public RenderFixture,
                            public ::testing::WithParamInterface<Placement> {};

// The corner probes settle both orientation and least extent, and the four probes just outside the
// box show that it is no larger. For "centred" the box is x 50 to 69 and y 95 to 104, so the outer
// probes fall on columns 49 and 70 and rows 94 and 105.
TEST_P(SpritePlacementTest, CoversTheExpectedPixelsTheRightWayRound) {
    const Placement& p = GetParam();
    Scene* scene = makeScene();
    Sprite* sprite = Sprite::create(writePicture("quadrants.png", 20, 10, quadrant));
    ASSERT_NE(sprite, nullptr);
    // The anchor is the point of the picture that lies on the position and stays put under scaling
    // and turning. With anchor {1, 1} and scale 2 the 40 x 20 box ends at (60, 100), so it covers
    // x 20 to 59 and y 80 to 99.
    sprite->setAnchorPoint(p.anchor);
    sprite->setScale(p.scaleX, p.scaleY);
    // Turning by 90 about the bottom-left corner swings the 20 pixel width downwards: x 60 to 69,
    // y 80 to 99, with red at the top right.
    sprite->setRotation(p.rotation);
    sprite->setPosition(60, 100);
    scene->addChild(sprite);
    draw(*scene);

    // The maxima are exclusive, so the last covered column and row are one less.
    EXPECT_TRUE(pixelIs(p.minX, p.maxY - 1, p.topLeft));
    EXPECT_TRUE(pixelIs(p.maxX - 1, p.maxY - 1, p.topRight));
    EXPECT_TRUE(pixelIs(p.minX, p.minY, p.bottomLeft));
    EXPECT_TRUE(pixelIs(p.maxX - 1, p.minY, p.bottomRight));
    int midX = (p.minX + p.maxX) / 2, midY = (p.minY + p.maxY) / 2;
    EXPECT_TRUE(pixelIs(p.minX - 1, midY, kBlack)) << "left edge";
    EXPECT_TRUE(pixelIs(p.maxX, midY, kBlack)) << "right edge";
    EXPECT_TRUE(pixelIs(midX, p.minY - 1, kBlack)) << "bottom edge";
    EXPECT_TRUE(pixelIs(midX, p.maxY, kBlack)) << "top edge";
}

// Rotation is clockwise: at 90 degrees the picture's top faces right.
INSTANTIATE_TEST_SUITE_P(
    Sprites, SpritePlacementTest,
    ::testing::Values(
        Placement{"centred", {0.5f, 0.5f}, 1, 1, 0, 50, 70, 95, 105, kRed, kGreen, kBlue, kWhite},
        Placement{
            "bottomLeftAnchor", {0, 0}, 1, 1, 0, 60, 80, 100, 110, kRed, kGreen, kBlue, kWhite},
        Placement{
            "topRightAnchorScaled", {1, 1}, 2, 2, 0, 20, 60, 80, 100, kRed, kGreen, kBlue, kWhite},
        Placement{"centredScaledTurned90",
                  {0.5f, 0.5f},
                  2,
                  2,
                  90,
                  50,
                  70,
                  80,
                  120,
                  kBlue,
                  kRed,
                  kWhite,
                  kGreen},
        Placement{
            "cornerAnchorTurned90", {0, 0}, 1, 1, 90, 60, 70, 80, 100, kBlue, kRed, kWhite, kGreen},
        Placement{"stretchedTurned180",
                  {0.5f, 0.5f},
                  2,
                  1,
                  180,
                  40,
                  80,
                  95,
                  105,
                  kWhite,
                  kBlue,
                  kGreen,
                  kRed}),
    [](const auto& info) { return std::string(info.param.name); });

using SpriteTextureTest = RenderFixture;

TEST_F(SpriteTextureTest, ATextureRectShowsOnlyThatPartAtItsSize) {
    Scene* scene = makeScene();
    // The top-right quadrant (pixels, origin top-left).
    Sprite* sprite =
        Sprite::create(writePicture("quadrants.png", 20, 10, quadrant), {10, 0, 10, 5});
    ASSERT_NE(sprite, nullptr);
    // The size follows the rect, not the 20 x 10 picture it was cut from.
    EXPECT_EQ(sprite->getContentSize(), Size(10, 5));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // One texel becomes 4 pixels and the box x 40 to 79, y 90 to 109. Blending reaches 2 pixels in
    // from each edge, so the probes at 43, 76, 93 and 106 stay clear of it.
    sprite->setScale(4);
    sprite->setPosition(60, 100);
    scene->addChild(sprite);
    draw(*scene);
    // 40 x 20 of green only: no red, blue or white from the neighbours (beyond the outer half
    // texel, where smooth sampling blends with them).
    for (int x : {43, 60, 76})
        for (int y : {93, 100, 106})
            EXPECT_TRUE(pixelIs(x, y, kGreen));
    EXPECT_TRUE(pixelIs(39, 100, kBlack));
    EXPECT_TRUE(pixelIs(80, 100, kBlack));
}

// Setting a new texture also resets the rect to the whole new picture, so the 6 x 4 cut made
// before does not survive.
TEST_F(SpriteTextureTest, SetTextureAndSetTextureRectChangeContentSize) {
    Sprite* sprite = Sprite::create(writePicture("a.png", 20, 10, kRed));
    ASSERT_NE(sprite, nullptr);
    sprite->setTextureRect({2, 2, 6, 4});
    EXPECT_EQ(sprite->getContentSize(), Size(6, 4));
    sprite->setTexture(writePicture("b.png", 30, 12, kGreen));
    EXPECT_EQ(sprite->getContentSize(), Size(30, 12));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 30, 12));
    // A missing picture keeps what the sprite shows.
    sprite->setTexture("missing.png");
    EXPECT_EQ(sprite->getContentSize(), Size(30, 12));
    EXPECT_EQ(Sprite::create("missing.png"), nullptr);
}

// Equal pointers are the evidence: a second request, and sprites made by the same name, must yield
// the very texture that the first request returned.
TEST_F(SpriteTextureTest, TheCacheReadsEachPictureOnce) {
    std::string name = writePicture("a.png", 8, 4, kRed);
    Texture2D* first = TextureCache::getInstance().addImage(name);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TextureCache::getInstance().addImage(name), first);
    EXPECT_EQ(first->getContentSize(), Size(8, 4));
    Sprite* a = Sprite::create(name);
    Sprite* b = Sprite::create(name);
    EXPECT_EQ(a->getTexture(), first);
    EXPECT_EQ(b->getTexture(), first);
    EXPECT_EQ(TextureCache::getInstance().addImage("missing.png"), nullptr);
}

TEST_F(SpriteTextureTest, FlippingMirrorsThePictureInPlace) {
    Scene* scene = makeScene();
    Sprite* sprite = Sprite::create(writePicture("quadrants.png", 20, 10, quadrant));
    sprite->setFlippedX(true);
    sprite->setFlippedY(true);
    sprite->setPosition(60, 100);
    scene->addChild(sprite);
    draw(*scene);
    // Flipping both ways swaps opposite corners, while the box stays at x 50 to 69, y 95 to 104:
    // the top left now shows the picture's bottom-right white.
    EXPECT_TRUE(pixelIs(50, 104, kWhite));
    EXPECT_TRUE(pixelIs(69, 95, kRed));
}

TEST_F(SpriteTextureTest, JpegPicturesLoadOpaque) {
    // The surface has 24 bits and no alpha channel, so opacity has to come from the loader.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 24, SDL_PIXELFORMAT_RGB24);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 255));
    // Saved under the asset root so that the bare name "bg.jpg" finds it below.
    std::string path = assetRoot() + "bg.jpg";
    ASSERT_EQ(IMG_SaveJPG(surface, path.c_str(), 95), 0);
    SDL_FreeSurface(surface);
    Scene* scene = makeScene();
    Sprite* sprite = Sprite::create("bg.jpg");
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(60, 100);
    scene->addChild(sprite);
    draw(*scene);
    // JPEG is lossy, so the blue may come back slightly changed; the 6 allows for that.
    EXPECT_TRUE(pixelIs(60, 100, kBlue, 6));
}

}  // namespace

namespace {

// What headless runs make before any GL exists is uploaded once GL is there.
TEST_F(SpriteTextureTest, PicturesAndProgramsMadeWithoutGLWorkOnceItIsThere) {
    std::string name = writePicture("quadrants.png", 20, 10, quadrant);
    // The texture and the program are both made after this, while there is no GL. Their names are
    // expected to be 0, the value GL never hands out for a real object.
    gl::unload();
    Texture2D* texture = TextureCache::getInstance().addImage(name);
    Program* program = Program::createWithSource(Program::getDefaultVertexSource(),
                                                 Program::getDefaultFragmentSource());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize(), Size(20, 10)) << "the size is known without GL";
    EXPECT_EQ(texture->getName(), 0u);
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->getName(), 0u);
    // The context is made current before loading, since looking up GL functions may depend on it.
    view().makeCurrent();
    ASSERT_TRUE(gl::load());

    Scene* scene = makeScene();
    // Uses the texture and program made above rather than new ones, so right pixels here mean that
    // both reached GL after it was loaded.
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setProgramState(ProgramState::create(program));
    sprite->setPosition(60, 100);
    scene->addChild(sprite);
    draw(*scene);
    EXPECT_TRUE(pixelIs(50, 104, kRed));
    EXPECT_TRUE(pixelIs(69, 95, kWhite));
}

}  // namespace
