/*
 * Checks the shortcuts the renderer takes for sprites: nearest sampling, no blending and a
 * fragment program without the vertex colour. Each DrawCase describes a sprite and the filter,
 * blend function and program expected for it; the parameterised test draws it, reads the one
 * captured draw and, where the result can be computed exactly, compares the pixels with texel()
 * and tinted(). Two further tests put one unsuitable quad between suitable ones and expect the
 * whole batch to fall back together. A capture has to be requested before the frame it is to
 * record is drawn.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "RenderFixture.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Program.h"
#include "engine/render/ProgramState.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// Every texel of the 4 x 4 picture its own colour, so that a pixel shows which one it took.
Color4B texel(int x, int y) {
    // Both channels run from 40 to 220, so they fit a byte. Neighbouring texels differ by 60, far
    // more than the tolerance of 1 used in the pixel checks, so a wrong texel cannot pass for the
    // right one.
    return {static_cast<std::uint8_t>(40 + 60 * x), static_cast<std::uint8_t>(40 + 60 * y), 90,
            255};
}

// Which program a case is drawn with.
enum class Drawn { Plain, Default, Own };

// Where a default-program sprite's pixels are known in advance, the renderer samples nearest
// (each pixel on a texel's centre), leaves blending off (an opaque texel at full opacity
// replaces the pixel) and leaves out the vertex colour (white at full opacity changes
// nothing); elsewhere the sprite is drawn as asked.
struct DrawCase {
    // The cases name their fields in designated initialisers, which must follow the order of
    // declaration here. Moving a field means reordering the cases too.
    const char* name;
    Vec2 position;
    float scale = 1;
    float rotation = 0;
    bool flipped = false;
    std::uint8_t opacity = 255;
    Color3B tint{255, 255, 255};
    // Makes the texel in the last column of the bottom row fully transparent, so that the picture
    // is no longer opaque throughout.
    bool clearTexel = false;
    BlendFunc blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    bool ownProgram = false;
    // From here on the fields are expectations. The filter has no default that means anything, so
    // each case sets it.
    GLint filter;
    // The blend function the draw is expected to use, which may differ from the one asked for in
    // `blend`: an opaque sprite asks for alpha blending and is drawn with it disabled.
    BlendFunc drawnWith;
    Drawn program = Drawn::Plain;
};

// A texel as the tint leaves it.
Color4B tinted(Color4B texel, Color3B tint) {
    auto times = [](std::uint8_t a, std::uint8_t b) {
        // Adding 127 rounds to the nearest value instead of down: 40 * 120 = 4800, and (4800 +
        // 127) / 255 gives 19, where plain division gives 18. The product is computed as int, so
        // it cannot overflow a byte before the division.
        return static_cast<std::uint8_t>((a * b + 127) / 255);
    };
    // Alpha is passed on as it is, since a tint has only three channels.
    return {times(texel.r, tint.r), times(texel.g, tint.g), times(texel.b, tint.b), texel.a};
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DrawCase. Failures then print the case's name instead of its raw bytes.
void PrintTo(const DrawCase& c, std::ostream* out) {
    *out << c.name;
}

// RenderFixture is already a test fixture, so only the parameter interface is added to it.
class CheapDrawTest : public RenderFixture, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(CheapDrawTest, TakesTheCheapWayOnlyWhereItDrawsTheSamePixels) {
    const DrawCase& c = GetParam();
    std::string picture = writePicture("texels.png", 4, 4, [&c](int x, int y) {
        Color4B color = texel(x, y);
        // Only the alpha changes. A single clear texel is enough to require blending for the whole
        // picture.
        if (c.clearTexel && x == 3 && y == 3) color.a = 0;
        return color;
    });
    Scene* scene = makeScene();
    Sprite* sprite = Sprite::create(picture);
    ASSERT_NE(sprite, nullptr);
    // Stays null unless the case asks for its own program. It is kept so that the captured program
    // can be compared with it by pointer.
    Program* own = nullptr;
    sprite->setPosition(c.position);
    sprite->setScale(c.scale);
    sprite->setRotation(c.rotation);
    sprite->setFlippedX(c.flipped);
    sprite->setOpacity(c.opacity);
    sprite->setColor(c.tint);
    sprite->setBlendFunc(c.blend);
    if (c.ownProgram) {
        // The default program's very stages, but not the default program: the renderer
        // cannot know what it draws.
        own = Program::createWithSource(Program::getDefaultVertexSource(),
                                        Program::getDefaultFragmentSource());
        ASSERT_NE(own, nullptr);
        sprite->setProgramState(ProgramState::create(own));
    }
    scene->addChild(sprite);
    FrameCapture capture;
    renderer().captureNextFrame(capture);
    draw(*scene);
    // Has to stop the test on failure, because the lines below read the first entry.
    ASSERT_EQ(capture.draws.size(), 1u);
    EXPECT_EQ(capture.draws[0].filter, c.filter);
    EXPECT_EQ(capture.draws[0].blend, c.drawnWith);
    // The own program is built from the default program's sources, so comparing source text could
    // not tell the two apart; only the pointer can. For the other cases the fragment source
    // identifies the program.
    if (c.program == Drawn::Own) {
        EXPECT_EQ(capture.draws[0].program.get(), own);
    } else {
        EXPECT_EQ(capture.draws[0].program->getFragmentSource(),
                  c.program == Drawn::Plain ? Program::getPlainFragmentSource()
                                            : Program::getDefaultFragmentSource());
    }
    // With linear filtering or partial opacity a pixel mixes texels or the background, so no exact
    // colour is predicted. Those cases end here with only their draw state checked.
    if (c.filter != GL_NEAREST || c.opacity != 255) return;
    // The picture spans (x0, y0) to (x0 + 4, y0 + 4); texel rows run down from the top.
    const int x0 = static_cast<int>(c.position.x) - 2, y0 = static_cast<int>(c.position.y) - 2;
    // At position (20, 30) the corner is (18, 28). Pixel rows count upwards and texel rows
    // downwards, so texel row 0 is expected at y = 31 and row 3 at y = 28.
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // The clear texel lets the background through, so it has no colour of its own to
            // compare.
            if (c.clearTexel && x == 3 && y == 3) continue;
            // A mirrored sprite shows its columns in reverse: the leftmost pixel, x = 0, takes
            // texel column 3.
            Color4B expected = tinted(texel(c.flipped ? 3 - x : x, y), c.tint);
            EXPECT_TRUE(pixelIs(x0 + x, y0 + 3 - y, expected, 1)) << x << ", " << y;
        }
    }
}

// The three shortcuts are decided separately. Half a pixel of offset, scaling or turning costs
// only the nearest filter; a tint costs only the plain program; partial opacity needs both
// blending and the vertex colour; a clear texel needs just blending. An own program gives up all
// of them. The case names become part of the test names, so they must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CheapDrawTest,
                         ::testing::Values(DrawCase{.name = "OnWholePixels",
                                                    .position = {20, 30},
                                                    .filter = GL_NEAREST,
                                                    .drawnWith = BlendFunc::DISABLE},
                                           DrawCase{.name = "Mirrored",
                                                    .position = {20, 30},
                                                    .flipped = true,
                                                    .filter = GL_NEAREST,
                                                    .drawnWith = BlendFunc::DISABLE},
                                           DrawCase{.name = "HalfAPixelOff",
                                                    .position = {20.5f, 30},
                                                    .filter = GL_LINEAR,
                                                    .drawnWith = BlendFunc::DISABLE},
                                           DrawCase{.name = "Scaled",
                                                    .position = {20, 30},
                                                    .scale = 2,
                                                    .filter = GL_LINEAR,
                                                    .drawnWith = BlendFunc::DISABLE},
                                           DrawCase{.name = "Turned",
                                                    .position = {20, 30},
                                                    .rotation = 30,
                                                    .filter = GL_LINEAR,
                                                    .drawnWith = BlendFunc::DISABLE},
                                           DrawCase{.name = "Translucent",
                                                    .position = {20, 30},
                                                    .opacity = 128,
                                                    .filter = GL_NEAREST,
                                                    .drawnWith = BlendFunc::ALPHA_NON_PREMULTIPLIED,
                                                    .program = Drawn::Default},
                                           DrawCase{.name = "Tinted",
                                                    .position = {20, 30},
                                                    .tint = {200, 255, 120},
                                                    .filter = GL_NEAREST,
                                                    .drawnWith = BlendFunc::DISABLE,
                                                    .program = Drawn::Default},
                                           DrawCase{
                                               .name = "WithAClearTexel",
                                               .position = {20, 30},
                                               .clearTexel = true,
                                               .filter = GL_NEAREST,
                                               .drawnWith = BlendFunc::ALPHA_NON_PREMULTIPLIED},
                                           DrawCase{.name = "Additive",
                                                    .position = {20, 30},
                                                    .blend = BlendFunc::ADDITIVE,
                                                    .filter = GL_NEAREST,
                                                    .drawnWith = BlendFunc::ADDITIVE},
                                           DrawCase{.name = "OwnProgram",
                                                    .position = {20, 30},
                                                    .ownProgram = true,
                                                    .filter = GL_LINEAR,
                                                    .drawnWith = BlendFunc::ALPHA_NON_PREMULTIPLIED,
                                                    .program = Drawn::Own}),
                         [](const auto& info) { return std::string(info.param.name); });

// A quad that could be sampled either way does not cost a draw call of its own: it joins its
// neighbours, and the draw samples smoothly.
TEST_F(RenderFixture, QuadsOffTheirPixelsKeepTheBatchSmooth) {
    std::string picture = writePicture("texels.png", 4, 4, texel);
    Scene* scene = makeScene();
    // The middle sprite spans 28.5 to 32.5, so its pixel centres fall between texels, while its
    // neighbours lie on whole pixels. Standing in the middle, it would split the batch into three
    // draws if the filter were chosen for each quad.
    for (float x : {20.0f, 30.5f, 40.0f}) {
        Sprite* sprite = Sprite::create(picture);
        sprite->setPosition(x, 30);
        scene->addChild(sprite);
    }
    FrameCapture capture;
    renderer().captureNextFrame(capture);
    draw(*scene);
    ASSERT_EQ(capture.draws.size(), 1u);
    EXPECT_EQ(capture.draws[0].filter, GL_LINEAR);
}

// Likewise a tinted quad among white ones: the draw keeps the colour.
TEST_F(RenderFixture, ATintedQuadKeepsTheBatchOnTheColourProgram) {
    std::string picture = writePicture("texels.png", 4, 4, texel);
    Scene* scene = makeScene();
    for (float x : {20.0f, 30.0f, 40.0f}) {
        Sprite* sprite = Sprite::create(picture);
        sprite->setPosition(x, 30);
        // Only the middle sprite is tinted. Its white neighbours could do without the vertex
        // colour, but then they could not share its draw.
        if (x == 30) sprite->setColor({255, 0, 0});
        scene->addChild(sprite);
    }
    FrameCapture capture;
    renderer().captureNextFrame(capture);
    draw(*scene);
    ASSERT_EQ(capture.draws.size(), 1u);
    EXPECT_EQ(capture.draws[0].program->getFragmentSource(), Program::getDefaultFragmentSource());
    // The sprite spans 28 to 32 both ways, so pixel (30, 30) is column 2 and, counted from the
    // top, row 1. That texel is (160, 100, 90), and the red tint leaves (160, 0, 0). The plain
    // program would have shown the untinted colour.
    EXPECT_TRUE(pixelIs(30, 30, tinted(texel(2, 1), {255, 0, 0}), 1));
}

}  // namespace
