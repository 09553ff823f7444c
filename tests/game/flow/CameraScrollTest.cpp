#include "game/flow/CameraScroll.h"

#include "game/flow/TipMover.h"
#include "tests/game/flow/FlowScene.h"

namespace salon {
namespace {

class CameraScrollTest : public test::FlowFixture {
protected:
    // 64 pixels a world unit, so that pointer positions convert to world x
    // exactly.
    CameraScrollTest() {
        config.width = 1280;
        config.height = 640;
    }
    void InPlay() {
        LoadFlow(true);
        for (int i = 0; i < 2; ++i)  // the strands move under the head in play
            hairBoxes[i] = Get<BoxCollider2D>("HairRoot/HairBox_" + std::to_string(i));
        manager->StartPlayGame(2);
        events.clear();
    }
    // Down at `from`, moved to `to`, released there.
    void Swipe(Vector2 from, Vector2 to) {
        Down(from);
        Drag(from, to, 6);
        Up();
    }
    bool HairOn() { return hairBoxes[0]->Enabled() && hairBoxes[1]->Enabled(); }
    bool DecorOn() { return Get<BoxCollider2D>("DecorBoxes/DecorBox_1")->Enabled(); }
    void SetHairGroup(bool on) {
        for (BoxCollider2D* c : hairBoxes) c->SetEnabled(on);
    }
    bool ArrowShown(const char* name) {
        std::string path = std::string("PageArrows/") + name;
        bool sprite = Get<SpriteRenderer>(path)->Enabled();
        EXPECT_EQ(Get<BoxCollider2D>(path)->Enabled(), sprite) << name;
        return sprite;
    }
    int PageTurns() {
        int n = 0;
        for (const std::string& s : Sounds()) n += s == "Click:ui_01";
        return n;
    }
    BoxCollider2D* hairBoxes[2] = {};
};

TEST_F(CameraScrollTest, SwipeOfExactlyTheThresholdTurnsNoPageButReappliesTheGroups) {
    InPlay();
    SetHairGroup(false);
    Swipe({1, -3}, {2.5f, -3});
    EXPECT_EQ(scroll->index, 0);
    EXPECT_TRUE(HairOn());
    EXPECT_FALSE(DecorOn());

    scroll->TipDown("ScrollRight");
    SetHairGroup(false);
    Swipe({2.5f, -3}, {1, -3});
    EXPECT_EQ(scroll->index, 1);
    EXPECT_TRUE(HairOn());
    Swipe({2.5f, -3}, {0.9f, -3});  // just over: a page
    EXPECT_EQ(scroll->index, 2);
}

TEST_F(CameraScrollTest, SwipesStopAtTheEnds) {
    InPlay();
    Swipe({-3, -3}, {3, -3});  // right on page 0: there is no page before it
    EXPECT_EQ(scroll->index, 0);
    for (int i = 0; i < 6; ++i) Swipe({3, -3}, {-3, -3});
    EXPECT_EQ(scroll->index, 6);
    Swipe({3, -3}, {-3, -3});
    EXPECT_EQ(scroll->index, 6);
    EXPECT_EQ(PageTurns(), 6);
}

TEST_F(CameraScrollTest, HairAndDecorationGroupsFollowThePageOnRelease) {
    InPlay();
    for (int i = 0; i < 3; ++i) Swipe({3, -3}, {-3, -3});
    EXPECT_TRUE(HairOn());
    Swipe({3, -3}, {-3, -3});  // page 3 -> 4
    EXPECT_EQ(scroll->index, 4);
    EXPECT_FALSE(HairOn());
    EXPECT_TRUE(DecorOn());
    // An arrow step changes the page at once but not the groups...
    scroll->TipDown("ScrollLeft");
    EXPECT_EQ(scroll->index, 3);
    EXPECT_FALSE(HairOn());
    // ...until a release in the band is handled.
    Tap({0.5f, -3});
    EXPECT_TRUE(HairOn());
    EXPECT_FALSE(DecorOn());
}

TEST_F(CameraScrollTest, PressRecordingInTheBand) {
    InPlay();
    // A press at world x exactly 0 is taken for "no press": its release does
    // nothing.
    SetHairGroup(false);
    Swipe({0, -3}, {-3, -3});
    EXPECT_EQ(scroll->index, 0);
    EXPECT_FALSE(HairOn());

    // A press above the band with no pending press: nothing.
    Swipe({3, 0}, {-3, -3});
    EXPECT_EQ(scroll->index, 0);
    EXPECT_FALSE(HairOn());

    // A press in the band released above it stays pending, and a later release in
    // the band uses it, even though that later press began above the band.
    Swipe({3, -3}, {3, 0});
    Swipe({2, 0}, {0.5f, -3});
    EXPECT_EQ(scroll->index, 1);
    EXPECT_TRUE(HairOn());
}

TEST_F(CameraScrollTest, OnTheStartScreenSwipesAreOffButArrowsWork) {
    LoadFlow(true);
    Swipe({3, -3}, {-3, -3});
    EXPECT_EQ(scroll->index, 0);
    scroll->TipDown("ScrollRight");
    EXPECT_EQ(scroll->index, 1);
    Frames(1);
    // The layers glide towards page 1 (factor 6 x 1/60 per frame).
    EXPECT_NEAR(Find("Game/Table")->Node().Position().x, -17.8f * 0.1f, 1e-4);
    EXPECT_NEAR(Find("Game/Fon")->Node().Position().x, -18 * 0.1f, 1e-4);
    Frames(120);
    EXPECT_NEAR(Find("Game/Table")->Node().Position().x, -17.8f, 1e-3);
}

TEST_F(CameraScrollTest, ArrowsHideAtTheEnds) {
    InPlay();
    Frames(1);
    EXPECT_FALSE(ArrowShown("ArrowLeft"));
    EXPECT_TRUE(ArrowShown("ArrowRight"));
    scroll->TipDown("ScrollRight");
    Frames(1);
    EXPECT_TRUE(ArrowShown("ArrowLeft"));
    EXPECT_TRUE(ArrowShown("ArrowRight"));
    for (int i = 0; i < 5; ++i) scroll->TipDown("ScrollRight");
    Frames(1);
    EXPECT_EQ(scroll->index, 6);
    EXPECT_TRUE(ArrowShown("ArrowLeft"));
    EXPECT_FALSE(ArrowShown("ArrowRight"));

    // Back to page 0 from page 6: both stay hidden until a page 1..5 is reached
    // again.
    scroll->StartScroll();
    Frames(3);
    EXPECT_FALSE(ArrowShown("ArrowLeft"));
    EXPECT_FALSE(ArrowShown("ArrowRight"));
    Swipe({3, -3}, {-3, -3});
    Frames(1);
    EXPECT_TRUE(ArrowShown("ArrowLeft"));
    EXPECT_TRUE(ArrowShown("ArrowRight"));
}

TEST_F(CameraScrollTest, AStepPastAnEndIsNoPage) {
    InPlay();
    scroll->TipDown("ScrollLeft");
    EXPECT_EQ(scroll->index, 0);
    for (int i = 0; i < 7; ++i) scroll->TipDown("ScrollRight");
    EXPECT_EQ(scroll->index, 6);
    EXPECT_EQ(PageTurns(), 6);
    scroll->TipDown("Scroll");
    EXPECT_EQ(scroll->index, 6);
    Frames(2);  // and the glide stays on the strip
}

class CameraScrollFastTest : public CameraScrollTest {
protected:
    CameraScrollFastTest() { config.fixedFrameTime = 0.2f; }  // glide factor 6 x 0.2 > 1
};

TEST_F(CameraScrollFastTest, AGlideFactorOfOneOrMoreArrivesInOneFrame) {
    InPlay();
    scroll->TipDown("ScrollRight");
    scroll->TipDown("ScrollRight");
    Find("Game/Table")->Node().SetPosition({0, 0, 4});
    Frames(1);
    Vector3 t = Find("Game/Table")->Node().Position();
    EXPECT_FLOAT_EQ(t.x, -17.8f * 2);
    EXPECT_FLOAT_EQ(t.y, 0);
    EXPECT_FLOAT_EQ(t.z, 0);
    EXPECT_FLOAT_EQ(Find("Game/Fon")->Node().Position().x, -36);
}

}  // namespace
}  // namespace salon
