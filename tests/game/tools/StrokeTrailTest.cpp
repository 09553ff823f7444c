// The stroke trail every stroke tool shares: new points only, the collider set from two points
// on and before the oldest point drops out, nothing added below the work area.
#include "platform/Collider2D.h"
#include "tests/game/tools/ToolsFixture.h"

namespace salon::test {
namespace {

using StrokeTrail = ToolsFixture;

TEST_F(StrokeTrail, EachToolKeepsItsLastPoints) {
    struct Case {
        int tool;
        const char* path;
        size_t cap;
    } cases[] = {{4, "Tools/Comb", 10},        {2, "Tools/Towel", 30},
                 {5, "Tools/Scisors", 10},     {7, "Tools/Shaver", 10},
                 {8, "Tools/CurlerBig", 10},   {9, "Tools/CurlerSmall", 10},
                 {10, "Tools/Straitener", 10}, {16, "Tools/Thumb", 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Arm(c.tool);
        auto* edge = Get<EdgeCollider2D>(c.path);
        const auto& trail = Trail(c.path);
        // A press and release without moving sets no collider.
        Tap({4, 4.5f});
        EXPECT_FALSE(edge->Enabled());
        // cap + 5 distinct points above the strands, with a pause on one of them.
        std::vector<Vector2> points =
            Line({-4.5f, 4}, {0.25f, 0.0078125f}, static_cast<int>(c.cap) + 5);
        for (size_t i = 0; i < points.size(); ++i) {
            Hold(points[i]);
            if (i == 3) {
                Hold(points[i], 2);  // the finger rests: no point added
                EXPECT_EQ(trail.size(), 4u);
            }
        }
        ASSERT_EQ(trail.size(), c.cap);
        EXPECT_EQ(trail.front(), points[5]);
        EXPECT_EQ(trail.back(), points.back());
        EXPECT_TRUE(edge->Enabled());
        EXPECT_EQ(edge->Points().size(), c.cap + 1) << "set before the oldest point dropped";
        EXPECT_EQ(edge->Points().front(), points[4]);
        // Below the work area nothing is added.
        Hold({0, -2});
        Hold({0, -3});
        EXPECT_EQ(trail.size(), c.cap);
        EXPECT_EQ(trail.back(), points.back());
        Up();
    }
}

}  // namespace
}  // namespace salon::test
