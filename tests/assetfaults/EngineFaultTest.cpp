/*
 * Feeds the engine's asset loaders missing, garbled and contradictory files and checks both what
 * they return and how often they log it. Each fixture test works under a temporary asset root,
 * loads through the engine's shared caches and counts the captured log lines that contain a given
 * text. Those caches outlive a test, so the fixture empties them afterwards; the exact counts of
 * textures and messages depend on that.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/BitmapFont.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelSystemFont.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ParticleSystemConfig.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

// An asset root of a few hand-written files; the caches forget them at the end.
class EngineFaultTest : public ::testing::Test {
  protected:
    // The asset root is the res folder inside the temporary folder, so a file placed beside res
    // exists on disk yet lies outside the root.
    EngineFaultTest() {
        FileUtils::getInstance().setDefaultResourceRootPath(root.path() + "res");
        std::filesystem::create_directories(root.file("res"));
        // A picture that exists just outside the asset root, which no asset may reach.
        std::filesystem::copy_file(TAVO_BINARY_DIR "/assets/res/icon.png", root.file("icon.png"));
    }
    ~EngineFaultTest() override {
        // No frame runs here to drain what the cases made.
        AutoreleasePool::getInstance().clear();
        // The caches are emptied after the pool, so objects that were waiting there are released
        // before the textures and frames they may use.
        TextureCache::getInstance().removeAllTextures();
        SpriteFrameCache::getInstance().removeSpriteFrames();
        BitmapFont::purgeCache();
        // Without forgetting reported names, a later test that asks for the same name could find
        // no message to count.
        ParticleSystemConfig::forgetReported();
        LabelSystemFont::forgetReported();
        FileUtils::getInstance().purgeCachedEntries();
    }

    // Names are relative to the asset root, just as the loaders are given them.
    void write(const std::string& name, const std::string& text) {
        root.write("res/" + name, text);
    }

    // Members are destroyed after the destructor's body, so the folder still exists while the
    // caches are being emptied.
    TempFolder root;
    LogCapture log;
};

// Two dots count only as a whole path part: a..b.png and ..page.png pass, while the same dots
// between slashes or backslashes are refused. A leading slash or backslash and the empty name are
// refused as well.
TEST(ContainedNameTest, RefusesNamesThatLeaveTheFolder) {
    struct Case {
        const char* name;
        bool contained;
    };
    for (const Case& c :
         {Case{"page.png", true}, Case{"sub/page.png", true}, Case{"a..b.png", true},
          Case{"..page.png", true}, Case{"../icon.png", false}, Case{"sub/../../icon.png", false},
          Case{"sub\\..\\icon.png", false}, Case{"..", false}, Case{"/etc/passwd", false},
          Case{"\\icon.png", false}, Case{"", false}})
        EXPECT_EQ(TextureCache::isContainedName(c.name), c.contained) << c.name;
}

TEST_F(EngineFaultTest, NamesInsideAssetFilesCannotReachOutsideTheRoot) {
    write("sheet.plist",
          "<plist version=\"1.0\"><dict><key>frames</key><dict><key>a.png</key><dict>"
          "<key>frame</key><string>{{0,0},{4,4}}</string></dict></dict><key>metadata</key>"
          "<dict><key>textureFileName</key><string>../icon.png</string></dict></dict></plist>");
    // The sheet and the font try to climb out with a relative name; the effect gives the picture's
    // full path instead, so both ways out are covered.
    write("fx.plist",
          "<plist version=\"1.0\"><dict><key>maxParticles</key><integer>4</integer>"
          "<key>textureFileName</key><string>" +
              root.file("icon.png") + "</string></dict></plist>");
    write("font.fnt",
          "common lineHeight=10 base=8 scaleW=4 scaleH=4 pages=1\n"
          "page id=0 file=\"../icon.png\"\nchars count=0\n");

    // The picture does exist, so a refusal cannot be put down to a missing file. The sheet and the
    // font fail as a whole, while the effect is still created without its texture.
    EXPECT_FALSE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("sheet.plist"));
    EXPECT_EQ(SpriteFrameCache::getInstance().getSpriteFrameByName("a.png"), nullptr);
    ParticleSystem* fx = ParticleSystem::create("fx.plist");
    ASSERT_NE(fx, nullptr) << "the effect itself is fine; only its picture is refused";
    EXPECT_TRUE(fx->getConfig().textureMissing);
    EXPECT_EQ(Label::createWithBMFont("font.fnt", "x"), nullptr);
    EXPECT_EQ(TextureCache::getInstance().getTextureCount(), 0u) << "nothing outside was read";
    // The text looked for is the quoted file name followed by "names", so the message has to say
    // which asset file held the refused name.
    for (const char* file : {"sheet.plist", "fx.plist", "font.fnt"})
        EXPECT_EQ(log.countContaining(std::string("\"") + file + "\" names"), 1u) << file;
}

TEST_F(EngineFaultTest, EachMissingNameIsLoggedOnceHoweverOftenItIsAskedFor) {
    write("garbage.png", "not a picture");
    write("garbage.fnt", "not a font");
    write("garbage.plist", "not a property list");
    // The first pass may log each name once; the other four must add nothing.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Sprite::create("missing.png"), nullptr);
        EXPECT_EQ(Sprite::create("garbage.png"), nullptr);
        EXPECT_EQ(Sprite::createWithSpriteFrameName("missing_frame.png"), nullptr);
        EXPECT_EQ(Label::createWithBMFont("missing.fnt", "1"), nullptr);
        EXPECT_EQ(Label::createWithBMFont("garbage.fnt", "1"), nullptr);
        EXPECT_EQ(ParticleSystem::create("garbage.plist"), nullptr);
        Label* label = Label::createWithSystemFont("a", "fonts/missing.ttf", 20);
        ASSERT_NE(label, nullptr) << "the default font stands in";
        // Changing the text must not report the missing font again either.
        label->setString("b");
    }
    // Matching is by substring, so none of these names may be part of another: missing.png does
    // not occur in missing_frame.png.
    for (const char* name : {"missing.png", "garbage.png", "missing_frame.png", "missing.fnt",
                             "garbage.fnt", "garbage.plist", "fonts/missing.ttf"})
        EXPECT_EQ(log.countContaining(name), 1u) << name;
}

// A font that cannot be right is a broken install: said once, however many labels use it,
// and what can be used of it still is.
TEST_F(EngineFaultTest, AFontThatCannotBeRightIsLoggedOnceAndWhatIsRightIsUsed) {
    std::filesystem::copy_file(TAVO_BINARY_DIR "/assets/res/ui_font.png",
                               root.file("res/page.png"));
    // The header promises 40 pages and two billion characters, but the file lists one page and two
    // characters, and character 50 points at page 9, which is not declared.
    write("absurd.fnt",
          "common lineHeight=10 base=8 scaleW=511 scaleH=267 pages=40\n"
          "page id=0 file=\"page.png\"\nchars count=2000000000\n"
          "char id=49 x=0 y=0 width=10 height=10 xadvance=11 page=0\n"
          "char id=50 x=0 y=0 width=10 height=10 xadvance=12 page=9\n");
    for (int i = 0; i < 5; ++i) {
        Label* label = Label::createWithBMFont("absurd.fnt", "12");
        ASSERT_NE(label, nullptr);
        // Characters 49 and 50 are the digits 1 and 2. Only the 1 counts, with its advance of 11;
        // with the 2 the width would be 11 + 12 = 23.
        EXPECT_EQ(label->getContentSize().width, 11) << "only the character on a real page";
    }
    EXPECT_EQ(log.countContaining("\"absurd.fnt\" cannot be right"), 1u);
}

TEST_F(EngineFaultTest, APictureThatAppearsUnderANewSearchPathIsReadThen) {
    // The picture lies beside res, so the first search fails and logs the one message counted
    // below.
    EXPECT_EQ(TextureCache::getInstance().addImage("icon.png"), nullptr);
    FileUtils::getInstance().addSearchPath(root.path(), true);
    // The earlier failure must not be kept as final once the search paths change, and the success
    // must not log.
    EXPECT_NE(TextureCache::getInstance().addImage("icon.png"), nullptr);
    EXPECT_EQ(log.countContaining("icon.png"), 1u);
}

TEST_F(EngineFaultTest, ADamagedGameFontGivesWayToTheDefaultFont) {
    write("fonts/broken.ttf", "not a font");
    Label* broken = Label::createWithSystemFont("42", "fonts/broken.ttf", 20);
    // The yardstick: the same text and size without a font name, so equal content sizes show that
    // the default font stood in for the broken one.
    Label* plain = Label::createWithSystemFont("42", "", 20);
    ASSERT_NE(broken, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(broken->getContentSize(), plain->getContentSize());
    broken->setString("43");
    EXPECT_EQ(log.countContaining("broken.ttf"), 1u);
}

}  // namespace
