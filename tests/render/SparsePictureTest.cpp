/*
 * Checks that a sprite with a mostly transparent texture is drawn as several smaller quads and
 * still looks like one whole quad. SparsePictureTest writes such a picture and loads it through
 * the TextureCache; its tests draw a node over a plain background, then compare frames and read
 * the renderer's counts for the frame just drawn. Further cases pin down when a sprite has to stay
 * a single quad. The coverage tests at the end need no GL: they build TextureCoverage straight
 * from RGBA bytes and check its tiles, runs and share.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TextureCoverage.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// With tiles of 32 texels a side the picture has 16 x 16 = 256 of them. At full size it is far
// larger than the view, so a placement decides which part is seen.
constexpr int kSide = 512;
constexpr Color4B kBackground{30, 90, 60, 255};

// Transparent (with a colour of its own that must never show) apart from strokes placed on and
// beside tile edges: a two-row opaque band across a tile-row boundary, a half-transparent
// one-texel column at a tile's first column, one texel in a tile's last corner, a soft blob and
// a column on the picture's right edge.
Color4B sparseTexel(int x, int y) {
    // Rows 95 and 96 are the last of tile row 2 and the first of tile row 3. The band is tested
    // first, so it wins where it crosses the column at x = 64.
    if (y >= 95 && y <= 96 && x >= 20 && x < 300) return {230, 40, 20, 255};
    if (x == 64) return {0, 200, 255, 128};
    if (x == 159 && y == 223) return {255, 255, 0, 255};
    if (x == kSide - 1 && y >= 300) return {250, 250, 250, 200};
    float dx = static_cast<float>(x - 380), dy = static_cast<float>(y - 400);
    float d = std::sqrt(dx * dx + dy * dy);
    // Alpha falls from 255 in the middle to about 15 just inside the rim, so the whole blob counts
    // as visible and the cast stays in range.
    if (d < 40) return {90, 60, 220, static_cast<std::uint8_t>(255 - d * 6)};
    return {200, 0, 200, 0};
}

// The whole texture as one quad, placed like a sprite: the picture as it must look.
class OneQuad : public Node {
  public:
    static OneQuad* create(Texture2D* texture) {
        auto* node = new OneQuad();
        node->init();
        node->_texture = texture;
        node->setContentSize(texture->getContentSize());
        node->setAnchorPoint({0.5f, 0.5f});
        node->autorelease();
        return node;
    }
    bool flipX = false, flipY = false;

    void draw(Renderer& renderer, const AffineTransform& transform) override {
        // A flipped axis starts at 1 with an extent of -1, so the coordinate runs from 1 back to 0
        // while the quad itself stays where it is.
        Rect uv{flipX ? 1.0f : 0.0f, flipY ? 1.0f : 0.0f, flipX ? -1.0f : 1.0f,
                flipY ? -1.0f : 1.0f};
        renderer.drawQuad(Renderer::makeQuad(transform, {Vec2::ZERO, getContentSize()}, uv,
                                             Renderer::vertexColor(getDisplayedColor(), 255)),
                          _texture.get(), nullptr, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    }

  private:
    RefPtr<Texture2D> _texture;
};

struct Placement {
    const char* name;
    Vec2 anchor;
    // Where the anchor point lands in the view, with y counted from the bottom. For
    // "magnifiedOnACornerTexel" the centre of texel (159, 223) is at 159.5 * 3.3 - 466.35 = 60 and
    // (512 - 223.5) * 3.3 - 852.05 = 100, the middle of the view.
    Vec2 position;
    float scaleX, scaleY;
    // In degrees. Anything but 0, quarter turns included, makes the test expect single tiles
    // instead of runs.
    float rotation;
    bool flipX, flipY;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in messages
// instead of its raw bytes.
void PrintTo(const Placement& c, std::ostream* os) {
    *os << c.name;
}

// Shared by the reference and the sprite, so that both get exactly the same transform; flips are
// set apart because the two classes take them differently.
void place(Node& node, const Placement& p) {
    node.setAnchorPoint(p.anchor);
    node.setPosition(p.position);
    node.setScale(p.scaleX, p.scaleY);
    node.setRotation(p.rotation);
}

class SparsePictureTest : public RenderFixture {
  protected:
    void SetUp() override {
        // Has to run first: it sets the asset root that writePicture writes to and addImage reads
        // from.
        RenderFixture::SetUp();
        texture = TextureCache::getInstance().addImage(
            writePicture("sparse.png", kSide, kSide, sparseTexel));
        ASSERT_NE(texture, nullptr);
        // If the picture were not sparse, the quad counts below would say nothing about splitting.
        ASSERT_TRUE(texture->getCoverage().isSparse());
    }

    // Draws `node` over the background and returns the frame.
    std::vector<std::uint8_t> drawOverBackground(Node* node) {
        Scene* scene = makeScene();
        // The background goes in first and so lies under the node. It costs one quad, which the
        // counts in the tests allow for.
        scene->addChild(LayerColor::create(kBackground));
        scene->addChild(node);
        draw(*scene);
        // Returned as a copy, since the next draw replaces _frame.
        return _frame;
    }

    // Pixels of two frames farther apart than `tolerance` on any channel.
    static int differences(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                           int tolerance) {
        int count = 0;
        for (std::size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
            // Alpha, at k = 3, is left out. The break counts a pixel once however many of its
            // channels differ.
            for (std::size_t k = 0; k < 3; ++k) {
                if (std::abs(a[i + k] - b[i + k]) > tolerance) {
                    ++count;
                    break;
                }
            }
        }
        return count;
    }

    int tiles() const {
        return texture->getCoverage().getColumns() * texture->getCoverage().getRows();
    }

    // Fetched anew in SetUp, because TearDown empties the TextureCache.
    Texture2D* texture = nullptr;
};

// WithParamInterface and not TestWithParam, because RenderFixture already brings in
// ::testing::Test as a base.
class SparsePlacementTest : public SparsePictureTest,
                            public ::testing::WithParamInterface<Placement> {};

// Draws three frames: the whole quad as reference, the background alone, and the sprite under
// test. The counts describe the latest frame, so the reference's draw calls are saved before the
// next one is drawn.
TEST_P(SparsePlacementTest, LooksLikeTheWholeQuadWithFewerQuadsInOneDrawCall) {
    const Placement& p = GetParam();
    OneQuad* reference = OneQuad::create(texture);
    place(*reference, p);
    reference->flipX = p.flipX;
    reference->flipY = p.flipY;
    std::vector<std::uint8_t> expected = drawOverBackground(reference);
    // One quad for the background and one for the reference.
    ASSERT_EQ(renderer().getQuadCount(), 2u);
    unsigned referenceCalls = renderer().getDrawCalls();
    std::vector<std::uint8_t> background = drawOverBackground(Node::create());

    Sprite* sprite = Sprite::createWithTexture(texture);
    place(*sprite, p);
    sprite->setFlippedX(p.flipX);
    sprite->setFlippedY(p.flipY);
    std::vector<std::uint8_t> got = drawOverBackground(sprite);

    // Guards the comparison that follows: with no stroke in view, two frames of bare background
    // would match as well.
    EXPECT_GT(differences(expected, background, 8), 20) << "the strokes are in view";
    EXPECT_EQ(differences(got, expected, 1), 0);
    // Runs of tiles when the picture stays upright, single tiles under a turn.
    const TextureCoverage& coverage = texture->getCoverage();
    // An upright run of neighbouring tiles can be one rectangle; a turned sprite is expected to
    // send its covered tiles one by one.
    std::size_t quads = p.rotation == 0 ? coverage.getRuns().size() : coverage.getTiles().size();
    EXPECT_EQ(renderer().getQuadCount() - 1, quads);
    EXPECT_GT(coverage.getRuns().size(), 1u);
    // Fewer than 128 of the 256 tiles may be covered.
    EXPECT_LT(coverage.getTiles().size(), static_cast<std::size_t>(tiles()) / 2);
    // Splitting must not cost more draw calls than the single quad did.
    EXPECT_EQ(renderer().getDrawCalls(), referenceCalls);
}

// The view is 120 x 200: the cases look at the strokes and the tile edges beside them, and
// magnify where smooth sampling spreads a stroke over the neighbouring tile.
INSTANTIATE_TEST_SUITE_P(
    Sprites, SparsePlacementTest,
    ::testing::Values(
        Placement{"translatedByFractions", {0, 0}, {-40.5f, -232.25f}, 1, 1, 0, false, false},
        Placement{
            "magnifiedOnACornerTexel", {0, 0}, {-466.35f, -852.05f}, 3.3f, 3.3f, 0, false, false},
        Placement{"magnifiedOnAHalfTransparentColumn",
                  {0, 0},
                  {-152.85f, -599.6f},
                  3.3f,
                  3.3f,
                  0,
                  false,
                  false},
        Placement{"minified", {0.5f, 0.5f}, {60, 100}, 0.23f, 0.23f, 0, false, false},
        Placement{"quarterTurn", {0.5f, 0.5f}, {60.3f, 100}, 0.35f, 0.35f, 90, false, false},
        Placement{
            "stretchedThreeQuarterTurn", {0.5f, 0.5f}, {60, 99.7f}, 0.2f, 0.37f, 270, false, false},
        Placement{"flippedBothWays", {0, 0}, {-151.3f, -34.4f}, 0.6f, 0.6f, 0, true, true},
        Placement{"turned", {0.5f, 0.5f}, {60, 100}, 0.2f, 0.2f, 30, false, false},
        Placement{"turnedAndMagnifiedWhereStrokesCross",
                  {0.126f, 0.8125f},
                  {60.2f, 100.4f},
                  2.6f,
                  2.6f,
                  -20,
                  false,
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

// Ignores the texture's alpha and writes 1, so transparent texels become visible and leaving out
// empty tiles would change the picture.
const char* const kOpaqueFragment = R"(
    precision mediump float;
    varying vec2 v_texCoord;
    uniform sampler2D u_texture;
    void main() { gl_FragColor = vec4(texture2D(u_texture, v_texCoord).rgb, 1.0); })";

struct SingleQuad {
    const char* name;
    // A plain function pointer, so the lambdas below cannot capture anything; what they need comes
    // in as the sprite and the sparse texture.
    void (*configure)(Sprite&, Texture2D&);
};

void PrintTo(const SingleQuad& c, std::ostream* os) {
    *os << c.name;
}

class SparseSingleQuadTest : public SparsePictureTest,
                             public ::testing::WithParamInterface<SingleQuad> {};

// Each case changes one thing about a sprite that would otherwise be split, and expects two quads:
// the background and the undivided sprite.
TEST_P(SparseSingleQuadTest, KeepsOneQuad) {
    Sprite* sprite = Sprite::createWithTexture(texture);
    // 512 * 0.23 is about 118, so the whole picture fits the 120-pixel width.
    sprite->setScale(0.23f);
    sprite->setPosition(60, 100);
    // Written for every case although "notSparse" alone loads it, since that lambda has no access
    // to the fixture. At alpha 128 throughout, the picture is see-through but has no empty tile.
    writePicture("full.png", kSide, kSide, Color4B{10, 20, 30, 128});
    GetParam().configure(*sprite, *texture);
    drawOverBackground(sprite);
    EXPECT_EQ(renderer().getQuadCount(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Sprites, SparseSingleQuadTest,
    ::testing::Values(
        SingleQuad{"additive", [](Sprite& s, Texture2D&) { s.setBlendFunc(BlendFunc::ADDITIVE); }},
        SingleQuad{"premultiplied",
                   [](Sprite& s, Texture2D&) { s.setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED); }},
        SingleQuad{"customProgram",
                   [](Sprite& s, Texture2D&) {
                       s.setProgramState(ProgramState::create(Program::createWithSource(
                           Program::getDefaultVertexSource(), kOpaqueFragment)));
                   }},
        SingleQuad{"partOfTheTexture",
                   [](Sprite& s, Texture2D&) {
                       s.setTextureRect({0, 0, 400, 512});
                   }},
        SingleQuad{"sheetFrameOffset",
                   [](Sprite& s, Texture2D& t) {
                       // The frame's rectangle is the whole texture; what sets it apart is the
                       // larger untrimmed box, where it starts at (520 - 512) / 2 + 3 = 7.
                       s.setSpriteFrame(SpriteFrame::createWithTexture(&t, {0, 0, 512, 512}, {3, 0},
                                                                       {520, 512}));
                   }},
        SingleQuad{"notSparse",
                   [](Sprite& s, Texture2D&) {
                       s.setTexture(TextureCache::getInstance().addImage("full.png"));
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// Shows in pixels why the "customProgram" case must keep its single quad. The picture's lower left
// corner is at about (1.1, 41.1), so pixel (4, 47) shows a texel some 15 columns in and 28 rows
// up, inside the bottom left tile.
TEST_F(SparsePictureTest, ACustomProgramStillDrawsWhereThePictureIsTransparent) {
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setProgramState(ProgramState::create(
        Program::createWithSource(Program::getDefaultVertexSource(), kOpaqueFragment)));
    sprite->setScale(0.23f);
    sprite->setPosition(60, 100);
    drawOverBackground(sprite);
    // An empty tile near the picture's bottom-left corner shows the transparent texels' colour.
    EXPECT_TRUE(pixelIs(4, 47, {200, 0, 200, 255}));
}

TEST_F(SparsePictureTest, ARebuiltContextKeepsTheCoverageAndThePicture) {
    // A copy, so that it can be compared with the coverage held after the context is rebuilt.
    std::vector<Rect> runs = texture->getCoverage().getRuns();
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setScale(0.23f);
    sprite->setPosition(60, 100);
    // Keeps the sprite alive between the two scenes, when removeFromParent has taken it out of the
    // first; release() below gives this reference back.
    sprite->retain();
    std::vector<std::uint8_t> before = drawOverBackground(sprite);
    renderer().recreateContext();
    EXPECT_EQ(texture->getCoverage().getRuns(), runs);
    sprite->removeFromParent();
    std::vector<std::uint8_t> after = drawOverBackground(sprite);
    sprite->release();
    // Tolerance 0: the same sprite in the same place has to come back with identical colours.
    EXPECT_EQ(differences(before, after, 0), 0);
}

// One visible texel at (x, y) of a 256 x 256 picture and the tiles that must be covered.
struct OneTexel {
    const char* name;
    int x, y;
    std::set<std::pair<int, int>> covered;  // (column, row), row 0 at the top
};

void PrintTo(const OneTexel& c, std::ostream* os) {
    *os << c.name;
}

class CoverageTexelTest : public ::testing::TestWithParam<OneTexel> {};

// Sets a single alpha byte and compares the full set of covered tiles, so a missing tile fails as
// much as an extra one. Smooth sampling mixes neighbouring texels, so a texel on a tile's edge
// also covers the tile beside it: x = 31 is the last column of tile 0 and covers tile 1 too. At
// the picture's own border there is no neighbour to add.
TEST_P(CoverageTexelTest, CoversTheTilesSamplingCanReach) {
    const OneTexel& c = GetParam();
    std::vector<std::uint8_t> pixels(256 * 256 * 4, 0);
    // The lowest alpha above zero already counts as visible.
    pixels[(static_cast<std::size_t>(c.y) * 256 + c.x) * 4 + 3] = 1;
    TextureCoverage grid = TextureCoverage::fromRGBA(pixels.data(), 256, 256);
    ASSERT_TRUE(grid.isSparse());
    ASSERT_EQ(grid.getColumns(), 8);
    ASSERT_EQ(grid.getRows(), 8);
    std::set<std::pair<int, int>> covered;
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            if (grid.isCovered(column, row)) covered.insert({column, row});
    EXPECT_EQ(covered, c.covered);
}

INSTANTIATE_TEST_SUITE_P(
    Coverage, CoverageTexelTest,
    ::testing::Values(OneTexel{"inside", 40, 40, {{1, 1}}},
                      OneTexel{"firstColumnOfATile", 32, 40, {{0, 1}, {1, 1}}},
                      OneTexel{"lastColumnOfATile", 31, 40, {{0, 1}, {1, 1}}},
                      OneTexel{"firstRowOfATile", 40, 64, {{1, 1}, {1, 2}}},
                      OneTexel{"tileCorner", 63, 63, {{1, 1}, {2, 1}, {1, 2}, {2, 2}}},
                      OneTexel{"pictureCorner", 0, 0, {{0, 0}}},
                      OneTexel{"oppositeCorner", 255, 255, {{7, 7}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CoverageTest, RunsJoinNeighbouringTilesAndStopAtThePicturesEdge) {
    // 300 x 260: the last tile column is 12 texels wide, the last tile row 4 high.
    const int width = 300, height = 260;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 0);
    auto show = [&](int x, int y) {
        pixels[(static_cast<std::size_t>(y) * width + x) * 4 + 3] = 255;
    };
    for (int x = 40; x < 100; ++x)
        show(x, 10);  // tile columns 1 to 3 of row 0 (column 0 and 3 through the margin)
    show(299, 259);
    TextureCoverage grid = TextureCoverage::fromRGBA(pixels.data(), width, height);
    ASSERT_TRUE(grid.isSparse());
    // Partial tiles count as tiles: 300 / 32 and 260 / 32 round up to 10 and 9.
    EXPECT_EQ(grid.getColumns(), 10);
    EXPECT_EQ(grid.getRows(), 9);
    // Texels 40 to 99 reach tile columns 1 to 3, joined into one run from x = 32 that is 3 * 32 =
    // 96 wide. The corner tile starts at (288, 256) and is cut to 300 - 288 = 12 by 260 - 256 = 4.
    std::vector<Rect> expected{{32, 0, 96, 32}, {288, 256, 12, 4}};
    EXPECT_EQ(grid.getRuns(), expected);
    // The share counts tiles, not texels: 3 + 1 of 10 * 9.
    EXPECT_FLOAT_EQ(grid.getCoveredShare(), 4.0f / 90.0f);
}

TEST(CoverageTest, SmallOrMostlyCoveredPicturesKeepNoGrid) {
    struct Case {
        const char* name;
        int width, height;
        int every;  // one visible texel every `every` texels of each row
    };
    // The first two pictures are nearly empty, with two and four visible texels, and get no grid
    // because of their size. A step of 31 is shorter than a tile's 32 texels, so no tile of the
    // last picture stays empty.
    for (const Case& c : {Case{"small", 128, 128, 10000}, Case{"thinStrip", 1024, 32, 10000},
                          Case{"opaque", 256, 256, 1}, Case{"dotsInEveryTile", 512, 256, 31}}) {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(c.width) * c.height * 4, 0);
        for (std::size_t i = 0; i < pixels.size() / 4; i += c.every)
            pixels[i * 4 + 3] = 255;
        TextureCoverage grid = TextureCoverage::fromRGBA(pixels.data(), c.width, c.height);
        EXPECT_FALSE(grid.isSparse()) << c.name;
        EXPECT_TRUE(grid.getRuns().empty()) << c.name;
        // Without a grid the picture counts as fully covered.
        EXPECT_EQ(grid.getCoveredShare(), 1.0f) << c.name;
    }
}

// Runs are empty here as they are for a picture without a grid, but the meaning is the opposite:
// nothing to draw instead of the whole picture. isSparse() tells the two apart.
TEST(CoverageTest, AnEmptyPictureHasNothingToDraw) {
    std::vector<std::uint8_t> pixels(512 * 512 * 4, 0);
    TextureCoverage grid = TextureCoverage::fromRGBA(pixels.data(), 512, 512);
    EXPECT_TRUE(grid.isSparse());
    EXPECT_TRUE(grid.getRuns().empty());
    EXPECT_EQ(grid.getCoveredShare(), 0.0f);
}

}  // namespace
