// The hair-grow lotion: growing per overlap step, its particles, and the release it misses.
#include "game/tools/HairGrow.h"
#include "platform/Collider2D.h"
#include "tests/game/tools/ToolsFixture.h"

namespace salon::test {
namespace {

using GrowerStroke = ToolsFixture;

TEST_F(GrowerStroke, GrowsAStrandInEveryOverlapStep) {
    Select(6);
    auto* grower = Get<HairGrow>("Tools/HairGrow");
    auto* box = Get<BoxCollider2D>("Tools/HairGrow");
    // In the work area away from the strands: no reaction, no particles.
    Hold(kEmpty, 4);
    EXPECT_FALSE(On("Tools/HairGrow/Sparkles"));
    EXPECT_FALSE(ic->_usedAnim);
    // Over S2: one growing step per overlap step, the noise asked for each time.
    int steps = 0;
    for (int f = 0; f < 10; ++f) {
        Hold(OnStrand(2));
        if (Touches(box, 2)) ++steps;
    }
    ASSERT_GT(steps, 5);
    EXPECT_NEAR(strand[2]->leng, 1 + 0.02f * steps, 1e-4);
    EXPECT_EQ(Noise(), "tool_06");
    EXPECT_TRUE(On("Tools/HairGrow/Sparkles"));
    EXPECT_TRUE(ic->_usedAnim);
    // The tool controller switches the grower off in the release frame before the grower's own
    // step sees the release: its state carries over to the next hold, which starts with the
    // particles even away from the strands.
    Up();
    EXPECT_FALSE(On("Tools/HairGrow"));
    EXPECT_TRUE(FieldOf<bool>(grower, "_usedAnim"));
    const float grown = strand[2]->leng;
    Hold(kEmpty, 2);
    EXPECT_TRUE(On("Tools/HairGrow/Sparkles"));
    EXPECT_EQ(strand[2]->leng, grown) << "nothing grows away from the strands";
}

}  // namespace
}  // namespace salon::test
