// Shaver strokes: particles while over a strand, foam wiped away, no strand changed.
#include "game/tools/Buble.h"
#include "game/tools/ShaverPos.h"
#include "platform/Collider2D.h"
#include "platform/ParticleEmitter.h"
#include "tests/game/tools/ToolsFixture.h"

namespace salon::test {
namespace {

class ShaverStroke : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        Arm(7);
        edge = Get<EdgeCollider2D>("Tools/Shaver");
        shavings = Get<ParticleEmitter>("Tools/Shaver/Picture/Shavings");
    }
    EdgeCollider2D* edge = nullptr;
    ParticleEmitter* shavings = nullptr;
};

TEST_F(ShaverStroke, ShedsWhileOverAStrandAndChangesNothing) {
    Stroke(Line({-0.8f, 0.6f}, {0.1f, 0}, 8));
    ASSERT_TRUE(Touches(edge, 2));
    EXPECT_TRUE(shavings->IsPlaying());
    EXPECT_EQ(shavings->startColor, (Color{1, 1, 1, 0.4f}));
    EXPECT_EQ(strand[2]->leng, 1);
    EXPECT_EQ(Noise(), "");
    Up();
    EXPECT_TRUE(shavings->IsPlaying()) << "the release does not stop them";
}

// A trail that meets a strand and a foam bubble in the same step parks the bubble; once only
// the strand is overlapped the shavings play.
TEST_F(ShaverStroke, WipesFoamItTouches) {
    GameObject* o = Obj("Tools/Foam/Buble_03");
    o->SetActive(true);
    o->Node().SetPosition({0, 0.6f, 0});
    o->GetComponent<Buble>()->ActivBuble(150);
    Frames(12);
    Stroke({{-1, 0.6f}, {1, 0.6f}});
    EXPECT_FALSE(o->ActiveSelf());
    EXPECT_FALSE(o->GetComponent<Buble>()->_visible);
    Hold({1.0f, 0.7f});
    EXPECT_TRUE(Touches(edge, 2));
    EXPECT_TRUE(shavings->IsPlaying());
}

}  // namespace
}  // namespace salon::test
