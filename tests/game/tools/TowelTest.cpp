// Towel strokes: the towelled strand follows the finger; lifting the finger on it lets it go.
#include "game/tools/Towel.h"
#include "platform/Collider2D.h"
#include "tests/game/tools/ToolsFixture.h"

namespace salon::test {
namespace {

using TowelStroke = ToolsFixture;

TEST_F(TowelStroke, ReleasedDuringContactLetsTheStrandGo) {
    Arm(2);
    auto* towel = Get<Towel>("Tools/Towel");
    auto* edge = Get<EdgeCollider2D>("Tools/Towel");
    Stroke(Line({1.0f, 0.6f}, {0.1f, 0.05f}, 7));  // ends on S3
    ASSERT_TRUE(Touches(edge, 3));
    EXPECT_TRUE(FieldOf<bool>(strand[3], "_towel"));
    EXPECT_TRUE(FieldOf<bool>(strand[3], "comboEnd")) << "held: it follows the finger";
    EXPECT_EQ(Noise(), "tool_02");
    EXPECT_TRUE(ic->_usedAnim) << "the grooming reaction runs";
    Up();
    EXPECT_FALSE(FieldOf<bool>(strand[3], "comboEnd"));
    EXPECT_FALSE(tool->IsPlaying());
    EXPECT_TRUE(towel->pointsList.empty());
    EXPECT_FALSE(edge->Enabled());
    EXPECT_EQ(strand[1]->layer, 0) << "front strands re-ranked";
    // One release easing step on the next frame, then free.
    Frames(1);
    EXPECT_FALSE(FieldOf<bool>(strand[3], "_towel"));
}

}  // namespace
}  // namespace salon::test
