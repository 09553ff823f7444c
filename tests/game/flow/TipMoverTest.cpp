/*
 * Steps an arrow from a small text scene through many frames and reads its local position to pin
 * down how TipMover eases, turns and settles. Each test hands its two end points as JSON to
 * LoadArrow, which must run before LocalX or the arrow pointer is used. The last test hides the
 * arrow through OnTip and checks that pressing stops while the motion goes on.
 */
#include "game/flow/TipMover.h"

#include <string>

#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "tests/support/RuntimeFixture.h"

namespace salon {
namespace {

class TipMoverTest : public test::RuntimeFixture {
protected:
    void LoadArrow(const char* pos) {
        // The group stands at (3, 1), so the end points are offsets from it: 0.3 in pos is world x
        // 3.3. A mover writing world positions would fail the checks on LocalX.
        LoadText(std::string(R"({"objects": [
            {"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
             "components": [{"type": "Camera"}]},
            {"name": "Group", "position": [3, 1], "children": [
                {"name": "Arrow", "components": [
                    {"type": "SpriteRenderer"},
                    {"type": "BoxCollider2D", "fields": {"size": [0.9, 0.9]}},
                    {"type": "TipMover", "fields": {"_tip": "right", "pos": )") +
                 pos + "}}]}]}]}");
        arrow = Get<TipMover>("Group/Arrow");
    }
    float LocalX() { return Find("Group/Arrow")->Node().LocalPosition().x; }
    TipMover* arrow = nullptr;
};

TEST_F(TipMoverTest, SwingsBetweenItsTwoPositionsTurningNearEach) {
    // The arrow starts at local x 0 and pos[0] lies to its right, which is why goingRight begins
    // as true.
    LoadArrow("[[0.3, 0], [-0.3, 0]]");
    // Eases towards pos[0] first, turns within 0.05 of it, then heads for pos[1], and back.
    float maxX = -1, minX = 1;
    int turns = 0;
    bool goingRight = true;
    float prev = LocalX();
    for (int i = 0; i < 600; ++i) {
        Frames(1);
        float x = LocalX();
        maxX = std::max(maxX, x);
        minX = std::min(minX, x);
        // A turn shows one frame late, so prev holds the extreme: after 0.26 and then 0.24, it is
        // 0.26 that must exceed 0.249.
        if (goingRight && x < prev) {
            EXPECT_GT(prev, 0.25f - 1e-3f);  // turned within 0.05 of pos[0]
            goingRight = false;
            ++turns;
        } else if (!goingRight && x > prev) {
            EXPECT_LT(prev, -0.25f + 1e-3f);
            goingRight = true;
            ++turns;
        }
        prev = x;
        EXPECT_FLOAT_EQ(Find("Group/Arrow")->Node().LocalPosition().z, 0);
    }
    // Four turns are two full round trips within the 600 frames, so an arrow that stops after its
    // first swing fails.
    EXPECT_GE(turns, 4);
    EXPECT_LT(maxX, 0.3f);  // eased, never past the ends
    EXPECT_GT(minX, -0.3f);
}

TEST_F(TipMoverTest, PositionsInTheWrongOrderSettleAtTheSecond) {
    LoadArrow("[[-0.3, 0.2], [0.3, 0.2]]");
    Frames(600);
    EXPECT_NEAR(LocalX(), 0.3f, 1e-3);
    EXPECT_NEAR(Find("Group/Arrow")->Node().LocalPosition().y, 0.2f, 1e-3);
}

TEST_F(TipMoverTest, HiddenArrowCannotBePressedAndKeepsSwinging) {
    LoadArrow("[[0.3, 0], [-0.3, 0]]");
    Frames(1);
    Vector2 at = Find("Group/Arrow")->Node().Position().XY();
    // This first query proves that the point hits the arrow, so the null result after OnTip comes
    // from the hiding and not from a badly chosen point.
    EXPECT_NE(physics2d::PointQuery(at), nullptr);
    arrow->OnTip(false);
    EXPECT_FALSE(Get<SpriteRenderer>("Group/Arrow")->Enabled());
    EXPECT_FALSE(Get<BoxCollider2D>("Group/Arrow")->Enabled());
    EXPECT_EQ(physics2d::PointQuery(at), nullptr);
    float x = LocalX();
    Frames(5);
    EXPECT_NE(LocalX(), x);
    arrow->OnTip(true);
    EXPECT_TRUE(Get<SpriteRenderer>("Group/Arrow")->Enabled());
    EXPECT_TRUE(Get<BoxCollider2D>("Group/Arrow")->Enabled());
}

}  // namespace
}  // namespace salon
