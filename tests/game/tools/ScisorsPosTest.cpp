// Scissors strokes: cutting per overlap step, the cut-hair particles and the cut line.
#include <vector>

#include "game/tools/ScisorsPos.h"
#include "platform/Collider2D.h"
#include "platform/ParticleEmitter.h"
#include "platform/TrailRenderer.h"
#include "tests/game/tools/ToolsFixture.h"

namespace salon::test {
namespace {

class ScissorsStroke : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        Arm(5);
        scissors = Get<ScisorsPos>("Tools/Scisors");
        edge = Get<EdgeCollider2D>("Tools/Scisors");
        cut = Get<ParticleEmitter>("Tools/Scisors/Cut");
        colours = &FieldOf<std::vector<Color>>(scissors, "_color");
    }
    ScisorsPos* scissors = nullptr;
    EdgeCollider2D* edge = nullptr;
    ParticleEmitter* cut = nullptr;
    const std::vector<Color>* colours = nullptr;
};

TEST_F(ScissorsStroke, PressAndReleaseWithoutMovingCutsNothing) {
    Tap(OnStrand(0));
    Frames(2);
    EXPECT_EQ(strand[0]->leng, 1);
    EXPECT_FALSE(edge->Enabled());
    EXPECT_EQ(Noise(), "");
}

// Crossing a strand: the noise starts as the cut begins, the strand shortens by one step in
// every physics step of the overlap and the snippets take its colour at its root.
TEST_F(ScissorsStroke, CrossingAStrandCutsItEveryOverlapStep) {
    // A long strand, so that the whole crossing cuts above the length floor.
    Obj("HairRoot/S0/Sprite")->Node().SetLocalScale({1, 2, 0});
    strand[0]->StartGame();
    strand[0]->SetHaire(1, 1);
    strand[0]->SetColor(3);
    int steps = 0;
    // Across S0, then up beside it until the trail has left it.
    std::vector<Vector2> path = Line({-3.8f, 0.6f}, {0.1f, 0}, 12);
    for (Vector2 p : Line({-2.6f, 0.8f}, {0, 0.25f}, 12)) path.push_back(p);
    for (Vector2 p : path) {
        Hold(p);
        if (Touches(edge, 0)) {
            ++steps;
            EXPECT_EQ(cut->emissionRate, 30);
            EXPECT_EQ(cut->startColor, (*colours)[3]);
            EXPECT_EQ(Obj("Tools/Scisors/Cut")->Node().Position(), (Vector3{-3, 0, 0}));
            EXPECT_EQ(Noise(), "tool_05");
        }
    }
    ASSERT_GT(steps, 3);
    EXPECT_NEAR(strand[0]->leng, 2 - 0.03f * steps, 1e-4);
    EXPECT_FALSE(Touches(edge, 0));
    EXPECT_EQ(cut->emissionRate, 0) << "the cut ended";
    EXPECT_TRUE(ic->_usedAnim) << "the working reaction runs after the first cut";
    EXPECT_EQ(Noise(), "tool_05") << "the scissors never stop their noise";
    Up();
    EXPECT_EQ(Noise(), "tool_05");
    EXPECT_TRUE(scissors->pointsListLine.empty());
}

// Two strands of different colours: the snippets change colour at each entry, and leaving
// either strand stops them even while the other is still being cut.
TEST_F(ScissorsStroke, EachEntryTakesTheStrandsColourAndEachExitStops) {
    strand[1]->SetColor(5);
    bool sawS0 = false, sawS1 = false, stoppedOnS1 = false;
    for (Vector2 p : Line({-3.8f, 0.6f}, {0.2f, 0}, 17)) {
        const bool before0 = Touches(edge, 0);
        Hold(p);
        if (Touches(edge, 0) && !Touches(edge, 1)) {
            sawS0 = true;
            EXPECT_EQ(cut->startColor, (*colours)[0]);
        }
        if (before0 && !Touches(edge, 0) && Touches(edge, 1)) stoppedOnS1 = cut->emissionRate == 0;
        if (Touches(edge, 1) && Touches(edge, 0) && !sawS1) {
            sawS1 = true;
            EXPECT_EQ(cut->startColor, (*colours)[5]);
            EXPECT_EQ(cut->emissionRate, 30);
        }
    }
    EXPECT_TRUE(sawS0);
    EXPECT_TRUE(sawS1) << "the trail must overlap both strands at once";
    EXPECT_TRUE(stoppedOnS1);
    EXPECT_LT(strand[1]->leng, 1) << "S1 is still being cut while the snippets are stopped";
}

TEST_F(ScissorsStroke, CutLineDrawsOverTheToolsAndStartsAtTheFinger) {
    auto* trail = Get<TrailRenderer>("Tools/Scisors/Trail");
    scissors->f_Init();
    EXPECT_EQ(trail->sortingOrder, 300);
    Stroke(Line({3, 3}, {0.2f, 0}, 5));
    Up();
    Stroke(Line({-4, 4}, {0.2f, 0}, 2));
    ASSERT_GE(trail->PointCount(), 1);
    EXPECT_EQ(trail->Point(0), (Vector3{-4, 4, 0})) << "no streak from the last stroke's end";
}

}  // namespace
}  // namespace salon::test
