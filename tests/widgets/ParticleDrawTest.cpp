#include <gtest/gtest.h>

#include "CaseName.h"
#include "OffscreenFrame.h"
#include "ParticleFile.h"
#include "engine/scene/ParticleSystem.h"
#include "support/AssetFolder.h"

using namespace engine;

namespace {

const Color4B kBlack{0, 0, 0, 255};

// One particle, emitted in the first frame: 60 a second for one frame, 8 units wide, not
// moving, living one second; red at birth, blue at death.
ParticleKeys oneParticle() {
    return {{"emissionRate", real(60)}, {"duration", real(1.0 / 60)}, {"life", real(1)},
            {"endColorRed", real(0)},   {"endColorGreen", real(0)},   {"startColorGreen", real(0)},
            {"startColorBlue", real(0)}};
}

// A frame with a holder node at the origin and the system inside it at (40, 40).
class ParticleDraw : public ::testing::Test {
  protected:
    ParticleSystem* makeSystem(ParticleKeys keys) {
        assets.write("fx/one.plist", particleFile(keys));
        assets.writePng("fx/dot.png", 4, 4, [](int, int) { return Color4B{255, 255, 255, 255}; });
        ParticleSystem* system = ParticleSystem::create("fx/one.plist");
        if (!system) return nullptr;
        system->setPosition(40, 40);
        frame.scene()->addChild(holder.get());
        holder->addChild(system);
        return system;
    }
    // Whether a particle covers the point, and nothing lies far from where one is expected.
    bool lit(int x, int y) const { return !near(frame.pixel(x, y), kBlack, 8); }

    AssetFolder assets;
    OffscreenFrame frame{100, 80};
    RefPtr<Node> holder{Node::create()};
};

TEST_F(ParticleDraw, AParticleIsItsTextureAtItsSizeTintedByAColourMovingFromStartToEnd) {
    ASSERT_TRUE(frame.valid());
    ASSERT_NE(makeSystem(oneParticle()), nullptr);
    frame.step();
    EXPECT_TRUE(near(frame.pixel(40, 40), {255, 0, 0, 255}));
    EXPECT_EQ(frame.countDiffering(Rect(36, 36, 8, 8), kBlack), 64);
    EXPECT_EQ(frame.countDifferingOutside(Rect(36, 36, 8, 8), kBlack), 0);
    frame.step(30);  // half its life
    EXPECT_TRUE(near(frame.pixel(40, 40), {128, 0, 128, 255}, 3));
    frame.step(30);
    EXPECT_EQ(frame.countDiffering(Rect(0, 0, 100, 80), kBlack), 0);
}

TEST_F(ParticleDraw, SpinTurnsTheParticleClockwise) {
    ASSERT_TRUE(frame.valid());
    ParticleKeys keys = oneParticle();
    keys["startSpin"] = real(45);
    keys["endSpin"] = real(45);
    ASSERT_NE(makeSystem(keys), nullptr);
    frame.step();
    // A square of 8 turned by 45 degrees reaches 5.6 units along the axes (the upright one
    // ends at 4) and no longer fills its old corners.
    EXPECT_TRUE(lit(40 + 4, 40));
    EXPECT_TRUE(lit(40, 40 - 5));
    EXPECT_FALSE(lit(40 + 3, 40 + 3));
}

struct MoveCase {
    const char* name;
    ParticlePositionType type;
    bool moveParent;  // else the emitter moves
    bool followsTheMove;
};

class ParticlePositioning : public ParticleDraw, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ParticlePositioning, FreeParticlesStayInTheWorldRelativeOnesFollowTheParent) {
    ASSERT_TRUE(frame.valid());
    ParticleSystem* system = makeSystem(oneParticle());
    ASSERT_NE(system, nullptr);
    system->setPositionType(GetParam().type);
    frame.step();
    ASSERT_TRUE(lit(40, 40));
    if (GetParam().moveParent) {
        holder->setPosition(30, 0);
    } else {
        system->setPosition(70, 40);
    }
    frame.step();
    EXPECT_EQ(lit(70, 40), GetParam().followsTheMove);
    EXPECT_EQ(lit(40, 40), !GetParam().followsTheMove);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParticlePositioning,
    ::testing::Values(MoveCase{"FreeEmitterMoves", ParticlePositionType::FREE, false, false},
                      MoveCase{"FreeParentMoves", ParticlePositionType::FREE, true, false},
                      MoveCase{"RelativeEmitterMoves", ParticlePositionType::RELATIVE, false,
                               false},
                      MoveCase{"RelativeParentMoves", ParticlePositionType::RELATIVE, true, true}),
    CaseName());

TEST_F(ParticleDraw, ParticlesMoveWithSpeedAngleAndGravity) {
    ASSERT_TRUE(frame.valid());
    ParticleKeys keys = oneParticle();
    keys["speed"] = real(60);
    keys["angle"] = real(0);
    keys["gravityY"] = real(-60);
    keys["startSize"] = real(4);
    ASSERT_NE(makeSystem(keys), nullptr);
    frame.step(31);
    // Half a second: 30 units right, and (semi-implicit steps) about 7.5 + 0.25 down.
    EXPECT_TRUE(lit(70, 32));
    EXPECT_FALSE(lit(70, 40));
    EXPECT_FALSE(lit(40, 40));
}

}  // namespace
