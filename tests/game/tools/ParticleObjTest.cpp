// The finger particles: sparkles with every tool, the dryer's air stream, all off at release.
#include <cmath>

#include "game/tools/ParticleObj.h"
#include "platform/ParticleEmitter.h"
#include "tests/game/tools/ToolsFixture.h"

namespace salon::test {
namespace {

class FingerParticles : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        node = Obj("Tools/Particles");
        particles = node->GetComponent<ParticleObj>();
        sparkle = Get<ParticleEmitter>("Tools/Particles/Sparkle");
        twinkle = Get<ParticleEmitter>("Tools/Particles/Twinkle");
        air = Get<ParticleEmitter>("Tools/Particles/Air");
    }
    GameObject* node = nullptr;
    ParticleObj* particles = nullptr;
    ParticleEmitter *sparkle = nullptr, *twinkle = nullptr, *air = nullptr;
};

TEST_F(FingerParticles, SparklesFollowTheFingerInTheWorkArea) {
    EXPECT_EQ(sparkle->emissionRate, 0);
    EXPECT_EQ(air->emissionRate, 0);
    Down({2, -3});
    EXPECT_EQ(sparkle->emissionRate, 0) << "below the work area";
    Hold({2, 1});
    EXPECT_EQ(sparkle->emissionRate, 10);
    EXPECT_EQ(twinkle->emissionRate, 10);
    EXPECT_EQ(node->Node().Position(), (Vector3{2, 1, 0}));
    Hold({2, -3});
    EXPECT_EQ(node->Node().Position(), (Vector3{2, 1, 0})) << "stays at the last point above";
    Up();
    EXPECT_EQ(sparkle->emissionRate, 0);
    EXPECT_EQ(twinkle->emissionRate, 0);
}

// The dryer's air stream replaces the sparkles and turns its up axis from the head to the
// finger; a dryer finger below the work area stops everything.
TEST_F(FingerParticles, DryerAirStreamPointsFromTheHeadToTheFinger) {
    Select(3);
    Down({3, 1.5f});
    EXPECT_EQ(air->emissionRate, 30);
    EXPECT_EQ(sparkle->emissionRate, 0);
    EXPECT_EQ(twinkle->emissionRate, 0);
    EXPECT_NEAR(node->Node().Up().x, 1, 1e-5);  // head (0, 1.5) to finger (3, 1.5)
    Hold({0, 4.5f});
    EXPECT_NEAR(node->Node().Rotation().AngleZ(), 0, 1e-3);
    Hold({0, 4.5f});
    EXPECT_EQ(sparkle->emissionRate, 0) << "the air stream runs, no sparkles";
    particles->PosParticle({0, 4.5f, 0});
    Hold({0, -3});  // the dryer works where the finger is, not where it is told
    EXPECT_EQ(air->emissionRate, 0);
    EXPECT_EQ(sparkle->emissionRate, 0);
    EXPECT_FALSE(FieldOf<bool>(particles, "_activ"));
}

}  // namespace
}  // namespace salon::test
