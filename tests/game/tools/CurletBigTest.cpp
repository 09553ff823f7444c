// Curl tool strokes: the curl state each tool gives, its noise and particles.
#include <string>

#include "platform/Collider2D.h"
#include "platform/SpriteRenderer.h"
#include "tests/game/tools/ToolsFixture.h"

namespace salon::test {
namespace {

using CurlStroke = ToolsFixture;

// The big curler makes strands wavy, the small curler curly, the straightener straight.
TEST_F(CurlStroke, EachToolGivesItsCurlState) {
    struct Case {
        int tool;
        const char* path;
        int curl;
    } cases[] = {
        {8, "Tools/CurlerBig", 1}, {9, "Tools/CurlerSmall", 2}, {10, "Tools/Straitener", 0}};
    auto* sprite = Obj("HairRoot/S0/Sprite")->GetComponent<SpriteRenderer>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        strand[0]->SetCurlet(c.curl == 1 ? 2 : 1);  // start from another state
        Arm(c.tool);
        auto* edge = Get<EdgeCollider2D>(c.path);
        const std::string particles = std::string(c.path) + "/Sparkles";
        bool noise = false;
        for (Vector2 p : Line({-3.8f, 0.6f}, {0.1f, 0}, 10)) {
            Hold(p);
            EXPECT_TRUE(On(particles));
            EXPECT_LT(Vector3::Distance(Obj(particles)->Node().Position(), {p.x, p.y, 0}), 1e-4f);
            if (Touches(edge, 0)) noise = noise || Noise() == "tool_07";
        }
        EXPECT_EQ(FieldOf<int32_t>(strand[0], "_idHairCurlet"), c.curl);
        EXPECT_EQ(sprite->sprite->Name(), "hair/s" + std::to_string(c.curl) + "_c0_v0");
        EXPECT_TRUE(noise);
        EXPECT_TRUE(ic->_usedAnim) << "the grooming reaction runs";
        // Below the work area the particles go out and come back above it.
        Hold({-2.5f, -2.5f});
        EXPECT_FALSE(On(particles));
        Hold({-2.5f, 3});
        EXPECT_TRUE(On(particles));
        Up();
        EXPECT_FALSE(On(particles));
        EXPECT_FALSE(tool->IsPlaying());
    }
}

}  // namespace
}  // namespace salon::test
