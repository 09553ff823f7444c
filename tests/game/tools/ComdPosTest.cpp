// Comb strokes: the overlap count, letting go and re-ranking at the release.
#include <vector>

#include "game/tools/ComdPos.h"
#include "platform/Collider2D.h"
#include "platform/SpriteRenderer.h"
#include "tests/game/tools/ToolsFixture.h"

namespace salon::test {
namespace {

class CombStroke : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        Arm(4);
        comb = Get<ComdPos>("Tools/Comb");
        edge = Get<EdgeCollider2D>("Tools/Comb");
    }
    int Overlaps() { return FieldOf<int32_t>(comb, "_layer"); }
    bool Held(int i) { return FieldOf<bool>(strand[i], "combo"); }

    ComdPos* comb = nullptr;
    EdgeCollider2D* edge = nullptr;
};

// Across S0 and on to S1, then up beside S1 out of S0's reach (a combed strand turns after the
// comb, so the trail must leave the circle its box sweeps), then up away from S1: the count goes
// 1, 2, 1, 0. The distance sort of the strands ends only when the trail has left both.
TEST_F(CombStroke, CountsTheStrandsItOverlaps) {
    std::vector<Vector2> path = Line({-3.6f, 0.6f}, {0.12f, 0}, 21);           // to x = -1.2
    for (Vector2 p : Line({-1.2f, 0.66f}, {0, 0.06f}, 12)) path.push_back(p);  // to y = 1.32
    for (Vector2 p : Line({-1.19f, 1.32f}, {0.01f, 0}, 12)) path.push_back(p);
    for (Vector2 p : Line({-1.08f, 1.5f}, {0, 0.25f}, 14)) path.push_back(p);  // up to y = 4.75
    std::vector<int> counts{0};
    bool sortedWhileOnS1 = false;
    for (Vector2 p : path) {
        Hold(p);
        if (Overlaps() != counts.back()) counts.push_back(Overlaps());
        if (counts == std::vector<int>{0, 1, 2, 1}) sortedWhileOnS1 = strand[0]->comboLayer;
    }
    EXPECT_EQ(counts, (std::vector<int>{0, 1, 2, 1, 0}));
    EXPECT_TRUE(sortedWhileOnS1) << "S0 keeps its distance sort while the comb is on S1";
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(strand[i]->comboLayer) << i;
    EXPECT_TRUE(Held(0)) << "S0 follows the last comb point until the release";
    EXPECT_EQ(Noise(), "tool_04");
}

// Releasing a stroke that touched a strand lets every strand go and renumbers the front strands
// (layer 1 and more, here S0 5, S1 2, S2 9) by their layers at the release. A stroke that
// touched nothing ends nothing: the trail and the collider stay.
TEST_F(CombStroke, ReleaseEndsOnlyAStrokeThatTouchedAStrand) {
    Stroke(Line({3.5f, 3}, {0.1f, 0}, 6));  // above the strands
    Up();
    EXPECT_EQ(comb->pointsList.size(), 6u);
    EXPECT_TRUE(edge->Enabled());
    EXPECT_EQ(strand[0]->layer, 5);

    // Across S3, whose layer 0 the comb's distance sort leaves alone.
    Stroke(Line({1.0f, 0.6f}, {0.1f, 0}, 10));
    ASSERT_TRUE(Held(3));
    ASSERT_EQ(Noise(), "tool_04");
    Up();
    EXPECT_TRUE(comb->pointsList.empty());
    EXPECT_FALSE(edge->Enabled());
    EXPECT_FALSE(Held(3));
    EXPECT_FALSE(FieldOf<bool>(strand[3], "comboEnd"));
    EXPECT_FALSE(tool->IsPlaying());
    const int ranked[5] = {1, 0, 2, 0, -1};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(strand[i]->layer, ranked[i]) << "S" << i;
        auto* r = Obj("HairRoot/S" + std::to_string(i) + "/Sprite")->GetComponent<SpriteRenderer>();
        EXPECT_EQ(r->sortingOrder, ranked[i]) << "S" << i;
    }
}

}  // namespace
}  // namespace salon::test
