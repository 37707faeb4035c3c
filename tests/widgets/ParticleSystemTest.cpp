/*
 * Checks particle systems from the parsing of their files to the number of particles alive after a
 * given frame. The fixture writes a generated plist and a small texture into an asset folder,
 * makes a system from them and adds it to a running scene; the tests then step the driver and
 * count. The expected counts take a frame as a sixtieth of a second, so a rate of 60 is one
 * particle per frame and a life of 0.5 s is 30 frames.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "CaseName.h"
#include "ParticleFile.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/Director.h"
#include "engine/platform/FrameDriver.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "support/AssetFolder.h"

using namespace engine;

namespace {

// A running scene holding one particle system made from a file with `changes`.
class ParticleScene : public ::testing::Test {
  protected:
    // Both files are written before the system is created, because creation reads them. A failed
    // creation gives null and leaves the scene empty, so callers assert on the result first. The
    // pointer returned is a plain one: a test that needs the system after its removal from the
    // scene has to hold a RefPtr itself.
    ParticleSystem* makeSystem(const ParticleKeys& changes) {
        assets.write("fx/test.plist", particleFile(changes));
        assets.writePng("fx/dot.png", 4, 4, [](int, int) { return Color4B{255, 255, 255, 255}; });
        ParticleSystem* system = ParticleSystem::create("fx/test.plist");
        if (system) scene->addChild(system);
        return system;
    }

    // Members are built in this order and destroyed in reverse, so the files and the driver are
    // there before the scene starts and until its reference is dropped.
    AssetFolder assets;
    FrameDriver driver;
    RefPtr<Scene> scene{[] {
        Scene* s = Scene::create();
        Director::getInstance()->runWithScene(s);
        return s;
    }()};
};

TEST(ParticleSystemConfig, ReadsTheFormatsKeysAndResolvesTheTexture) {
    AssetFolder assets;
    assets.write("fx/a.plist", particleFile({{"emissionRate", real(12.5)},
                                             {"gravityY", real(-30)},
                                             {"startColorVarianceGreen", real(0.25)},
                                             {"endSize", real(3)},
                                             {"positionType", "<integer>1</integer>"},
                                             {"blend", "<string>additive</string>"}}));
    auto config = ParticleSystemConfig::load("fx/a.plist");
    ASSERT_TRUE(config.has_value());
    // maxParticles and angle are not among the changes above, so they show that the file's
    // untouched keys are read as well.
    EXPECT_EQ(config->maxParticles, 100);
    EXPECT_FLOAT_EQ(config->emissionRate, 12.5f);
    EXPECT_FLOAT_EQ(config->angle, 90);
    EXPECT_EQ(config->gravity, Vec2(0, -30));
    EXPECT_FLOAT_EQ(config->startColorVar.g, 0.25f);
    EXPECT_FLOAT_EQ(config->endSize, 3);
    EXPECT_EQ(config->positionType, ParticlePositionType::RELATIVE);
    EXPECT_TRUE(config->additive);
    // The file says just "dot.png"; the loaded name is the full path beside the plist. No picture
    // is written in this test, so the path must come out without one.
    EXPECT_EQ(config->textureFileName, assets.path() + "/fx/dot.png");
}

TEST(ParticleSystemConfig, RefusesWhatIsNotAPropertyList) {
    // Empty text, a root that is an array and a dictionary that is cut off each give no config at
    // all.
    EXPECT_FALSE(ParticleSystemConfig::parse("").has_value());
    EXPECT_FALSE(ParticleSystemConfig::parse("<plist><array/></plist>").has_value());
    EXPECT_FALSE(ParticleSystemConfig::parse("<plist><dict><key>a</key>").has_value());
    // Nonsense values fall back to the defaults instead of poisoning the maths.
    auto config = ParticleSystemConfig::parse(
        "<plist><dict><key>maxParticles</key><integer>-5</integer>"
        "<key>emissionRate</key><real>nan</real><key>life</key><string>x</string></dict></plist>");
    ASSERT_TRUE(config.has_value());
    // The negative count, the rate that is not a number and the life given as text each read as 0,
    // while the document as a whole is still accepted.
    EXPECT_EQ(config->maxParticles, 0);
    EXPECT_EQ(config->emissionRate, 0);
    EXPECT_EQ(config->life, 0);
    AssetFolder assets;
    EXPECT_EQ(ParticleSystem::create("missing.plist"), nullptr);
}

// `rate` is text so that it reaches the file exactly as written here, without the fixed decimals
// of real().
struct RateCase {
    const char* name;
    const char* rate;
    int maxParticles;
    int frames;
    std::size_t expected;
};

class ParticleRate : public ParticleScene, public ::testing::WithParamInterface<RateCase> {};

// The file's default life of 10 s is 600 frames and the longest case runs 120, so no particle dies
// and the live count equals the number emitted.
TEST_P(ParticleRate, EmitsAtItsRateUpToItsMaximum) {
    const RateCase& c = GetParam();
    ParticleSystem* system =
        makeSystem({{"emissionRate", std::string("<real>") + c.rate + "</real>"},
                    {"maxParticles", "<integer>" + std::to_string(c.maxParticles) + "</integer>"}});
    ASSERT_NE(system, nullptr);
    driver.step(c.frames);
    EXPECT_EQ(system->getParticleCount(), c.expected);
}

// At 10 a second a particle is due every 6 frames: 59 frames give 9, and the 60th brings the
// tenth. 150 a second is 2.5 a frame, so 2 frames give 5. 7.5 a second is an eighth of a particle
// a frame, so 120 frames give 15 only if fractions add up from frame to frame.
INSTANTIATE_TEST_SUITE_P(Cases, ParticleRate,
                         ::testing::Values(RateCase{"TenthNotYetDue", "10", 100, 59, 9},
                                           RateCase{"TenthOnTime", "10", 100, 60, 10},
                                           RateCase{"OnePerFrame", "60", 100, 45, 45},
                                           RateCase{"SeveralPerFrame", "150", 1000, 2, 5},
                                           RateCase{"FractionsCarryOver", "7.5", 100, 120, 15},
                                           RateCase{"FullEmitsNoMore", "60", 5, 60, 5},
                                           RateCase{"RateZero", "0", 100, 60, 0}),
                         CaseName());

TEST_F(ParticleScene, ParticlesLiveTheirLifeThenMakeRoom) {
    // One particle per frame, each living half a second (30 frames).
    ParticleSystem* system = makeSystem({{"emissionRate", real(60)}, {"life", real(0.5)}});
    ASSERT_NE(system, nullptr);
    driver.step(30);
    EXPECT_EQ(system->getParticleCount(), 30u);
    // From now on each frame's newcomer replaces the one whose life ran out.
    driver.step(1);
    EXPECT_EQ(system->getParticleCount(), 30u);
    // Stopping ends emission but lets living particles run out. The last one was born at frame 31
    // and dies at frame 61, so 29 more frames (frame 60) leave it alone and one more leaves none.
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    driver.step(29);
    EXPECT_EQ(system->getParticleCount(), 1u);  // the one born last has one frame to go
    driver.step(1);
    EXPECT_EQ(system->getParticleCount(), 0u);
}

TEST_F(ParticleScene, AFullSystemDoesNotSaveUpParticlesForLater) {
    ParticleSystem* system = makeSystem({{"emissionRate", real(60)},
                                         {"maxParticles", "<integer>3</integer>"},
                                         {"life", real(0.5)}});
    ASSERT_NE(system, nullptr);
    driver.step(31);  // the first three die at frames 31, 32, 33
    EXPECT_EQ(system->getParticleCount(), 3u);
    // Each place freed is taken by that frame's newcomer, so the count is still the maximum at
    // frame 131.
    driver.step(100);
    EXPECT_EQ(system->getParticleCount(), 3u);
}

struct FinishCase {
    const char* name;
    bool autoRemove;
    bool removedAtEnd;
};

class ParticleFinish : public ParticleScene, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(ParticleFinish, StopsAfterItsDurationAndRemovesItselfWhenAsked) {
    // Emits for half a second (30 frames), particles live a quarter (15 frames): the last one,
    // born at frame 30, dies at frame 45.
    RefPtr<ParticleSystem> system(
        makeSystem({{"duration", real(0.5)}, {"emissionRate", real(60)}, {"life", real(0.25)}}));
    ASSERT_NE(system, nullptr);
    system->setAutoRemoveOnFinish(GetParam().autoRemove);
    driver.step(29);
    EXPECT_TRUE(system->isActive());
    driver.step(1);
    EXPECT_FALSE(system->isActive());
    driver.step(14);
    EXPECT_EQ(system->getParticleCount(), 1u);
    // This is frame 44: emission ended at frame 30, but one particle is still alive, so even a
    // system that removes itself has to be in the scene.
    EXPECT_EQ(system->getParent(), scene.get());
    driver.step(1);
    EXPECT_EQ(system->getParticleCount(), 0u);
    // The test's own RefPtr keeps the system alive after its removal, which is why its count and
    // parent can still be read.
    EXPECT_EQ(system->getParent() == nullptr, GetParam().removedAtEnd);
    EXPECT_EQ(scene->getChildrenCount(), GetParam().removedAtEnd ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, ParticleFinish,
                         ::testing::Values(FinishCase{"AutoRemove", true, true},
                                           FinishCase{"Stays", false, false}),
                         CaseName());

// The pointer is a plain one here, so the scene's reference is the one that counts and `system`
// must not be used after the step. Duration and life are 6 frames each, so the system is done
// after about 12 of the 20 frames.
TEST_F(ParticleScene, AnAutoRemovingSystemHeldByNobodyElseGoesAway) {
    ParticleSystem* system =
        makeSystem({{"duration", real(0.1)}, {"life", real(0.1)}, {"emissionRate", real(60)}});
    ASSERT_NE(system, nullptr);
    system->setAutoRemoveOnFinish(true);
    driver.step(20);
    EXPECT_EQ(scene->getChildrenCount(), 0u);  // and the sanitizers see no use after free
}

TEST_F(ParticleScene, StepsOnlyWhileInTheRunningScene) {
    // The files are written by hand because makeSystem would add the system to the scene at once.
    assets.write("fx/test.plist", particleFile({{"emissionRate", real(60)}}));
    assets.writePng("fx/dot.png", 4, 4, [](int, int) { return Color4B{}; });
    RefPtr<ParticleSystem> system(ParticleSystem::create("fx/test.plist"));
    ASSERT_NE(system, nullptr);
    driver.step(10);
    EXPECT_EQ(system->getParticleCount(), 0u);
    scene->addChild(system.get());
    driver.step(10);
    EXPECT_EQ(system->getParticleCount(), 10u);
    // The RefPtr carries the system over the moment without a parent. Its 10 particles stay, so 5
    // more frames make 15.
    system->removeFromParent();
    scene->addChild(system.get());  // the cleanup of removal must not stop it for good
    driver.step(5);
    EXPECT_EQ(system->getParticleCount(), 15u);
}

// The same seed is set twice: the first draw after it is kept, then 30 frames emit particles with
// random speed, angle and life. If any of that drew from lrand48, the next draw would no longer
// equal the first. The count proves that particles were really made in between.
TEST_F(ParticleScene, LeavesTheGamesRandomSequenceAlone) {
    ParticleSystem* system = makeSystem({{"emissionRate", real(60)},
                                         {"speedVariance", real(50)},
                                         {"angleVariance", real(180)},
                                         {"lifeVariance", real(2)}});
    ASSERT_NE(system, nullptr);
    srand48(77);
    long first = lrand48();
    srand48(77);
    driver.step(30);
    EXPECT_EQ(system->getParticleCount(), 30u);
    EXPECT_EQ(lrand48(), first);
}

}  // namespace
