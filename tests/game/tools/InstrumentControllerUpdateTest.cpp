// The tool controller's per-frame step, driven with pointer input over the tool scene.
#include <cmath>
#include <string>
#include <vector>

#include "game/tools/Buble.h"
#include "game/tools/ComdPos.h"
#include "game/tools/Thumb.h"
#include "tests/game/tools/ToolsFixture.h"

namespace salon::test {
namespace {

const char* const kToolObjects[10] = {"Comb",       "Scisors",       "HairGrow",  "Shaver",
                                      "Thumb",      "Towel",         "CurlerBig", "CurlerSmall",
                                      "Straitener", "ShowerCollider"};

class InstrumentControllerUpdate : public ToolsFixture {
protected:
    int ReleaseReactions() { return FieldOf<int32_t>(ic, "_playSaund_3"); }
    void AllToolsOn() {
        for (const char* n : kToolObjects) Obj(std::string("Tools/") + n)->SetActive(true);
    }
    // Foam bubble i of the pool, switched on and swelling at `at`.
    Buble* PlaceBubble(int i, Vector2 at) {
        GameObject* o =
            Obj("Tools/Foam/Buble_" + std::string(i < 10 ? "0" : "") + std::to_string(i));
        o->SetActive(true);
        o->Node().SetPosition({at.x, at.y, 0});
        Buble* b = o->GetComponent<Buble>();
        b->ActivBuble(150);
        return b;
    }
    std::vector<GameObject*>& Foam() {
        return FieldOf<std::vector<GameObject*>>(ic, "_shampooAll");
    }
    std::vector<GameObject*>& Water() {
        return FieldOf<std::vector<GameObject*>>(ic, "_showerAll");
    }
};

TEST_F(InstrumentControllerUpdate, DoesNothingUntilACharacterIsInPlay) {
    manager->start = false;
    Select(4);
    Hold(OnStrand(0), 3);
    EXPECT_FALSE(On("Tools/Comb"));
    manager->start = true;
    Hold(OnStrand(0));
    EXPECT_TRUE(On("Tools/Comb"));
}

TEST_F(InstrumentControllerUpdate, NoToolSwitchesEveryToolObjectOff) {
    AllToolsOn();
    Select(kNoInstrument);
    Hold(OnStrand(0));
    for (const char* n : kToolObjects) EXPECT_FALSE(On(std::string("Tools/") + n)) << n;
}

// Every tool id switches off the objects of the other tools each frame, its own object (if it
// has one) stays as it was, and the foam colliders take the tool's size.
TEST_F(InstrumentControllerUpdate, EachToolKeepsOnlyItsOwnObject) {
    const char* own[19] = {nullptr,      "ShowerCollider", "Towel",  nullptr,     "Comb",
                           "Scisors",    "HairGrow",       "Shaver", "CurlerBig", "CurlerSmall",
                           "Straitener", "Thumb",          "Thumb",  "Thumb",     "Thumb",
                           "Thumb",      "Thumb",          "Thumb",  "Thumb"};
    auto* foam = Obj("Tools/Foam/Buble_07")->GetComponent<BoxCollider2D>();
    for (int id = 0; id <= 18; ++id) {
        AllToolsOn();
        Select(id);
        Frames(1);  // no finger: nothing is switched on
        for (const char* n : kToolObjects)
            EXPECT_EQ(On(std::string("Tools/") + n), own[id] && std::string(own[id]) == n)
                << "tool " << id << ", object " << n;
        const float side = id == 0 ? 0.1f : 1.0f;
        EXPECT_EQ(foam->size, (Vector2{side, side})) << "tool " << id;
    }
}

// Ids without a case leave everything as the last tool left it: its stroke keeps working.
TEST_F(InstrumentControllerUpdate, Thumb8AndThumb9LeaveThePreviousToolWorking) {
    for (int id : {19, 20}) {
        Arm(12);  // Thumb1: hair colour 2
        Select(id);
        strand[1]->SetColor(5);
        Drag({-2.2f, 0.6f}, {-0.8f, 0.6f}, 10);  // across S1
        Up();
        EXPECT_TRUE(On("Tools/Thumb")) << id;
        EXPECT_EQ(strand[1]->_idHairColor, 2) << id;
        EXPECT_EQ(Get<Thumb>("Tools/Thumb")->_idColor, 2) << id;
        Select(4);
        Frames(1);
        EXPECT_FALSE(On("Tools/Thumb"));
    }
}

// The release reaction of the stroke tools needs the finger lifted in the work area.
TEST_F(InstrumentControllerUpdate, ReleaseInTheWorkAreaCheers) {
    struct Case {
        int tool;
        float y;
        bool cheers;
    } cases[] = {{4, 1, true},    {4, -2, false}, {4, -3, false}, {5, 1, true},
                 {2, 0.5f, true}, {9, 1, true},   {15, 1, true},  {15, -2.5f, false}};
    for (const Case& c : cases) {
        Select(c.tool);
        Down({4.5f, c.y});
        const int before = ReleaseReactions();
        Up();
        EXPECT_EQ(ReleaseReactions() != before, c.cheers) << "tool " << c.tool << " y " << c.y;
    }
}

// Shampoo over empty background, over a bubble's small box and over a strand.
TEST_F(InstrumentControllerUpdate, ShampooFoamsOnlyOverAStrand) {
    Select(0);
    tool->clip = nullptr;
    // Background: the noise stops, no bubble, no reaction.
    Down({4.5f, 3});
    tool->Play();
    Hold({4.5f, 3});
    EXPECT_FALSE(tool->IsPlaying());
    EXPECT_EQ(ic->countInputBuble, 0);
    EXPECT_FALSE(ic->_usedAnim);
    // A bubble's box: the working reaction, no new bubble, no noise asked for.
    Buble* b = PlaceBubble(30, {4.5f, 3});
    Hold({4.5f, 3});
    EXPECT_TRUE(ic->_usedAnim);
    EXPECT_EQ(ic->countInputBuble, 0);
    EXPECT_EQ(Noise(), "");
    EXPECT_TRUE(b->_bublStop);
    // A strand: bubble 0 is placed at the finger, swelling, and the shampoo noise plays.
    Hold(OnStrand(2, 1.0f));
    GameObject* first = Foam()[0];
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(first->Node().Position(), (Vector3{0, 1.0f, 0}));
    EXPECT_TRUE(first->GetComponent<Buble>()->_visible);
    EXPECT_EQ(ic->countInputBuble, 1);
    EXPECT_EQ(Noise(), "tool_00");
    // Release in the work area: the noise stops.
    Up();
    EXPECT_FALSE(tool->IsPlaying());
}

// A pool of N bubbles held over a strand for N + 1 frames: frame N + 1 re-places bubble 0.
TEST_F(InstrumentControllerUpdate, ShampooReusesThePoolInCyclicOrder) {
    Select(0);
    const int n = static_cast<int>(Foam().size());
    ASSERT_GE(n, 60);
    // Fresh points 0.12 apart on S0, so that the finger never lands on a bubble already placed.
    std::vector<Vector2> points;
    for (int row = 0; static_cast<int>(points.size()) < n + 1; ++row)
        for (int col = 0; col < 4 && static_cast<int>(points.size()) < n + 1; ++col)
            points.push_back({-3.18f + 0.12f * col, -0.3f + 0.12f * row});
    ASSERT_LT(points.back().y, 1.6f);
    for (int f = 0; f < n + 1; ++f) {
        Hold(points[f]);
        const int placed = f % n;
        const Vector2 at = Foam()[placed]->Node().Position().XY();
        EXPECT_LT(Vector2::Distance(at, points[f]), 1e-4f) << "frame " << f + 1;
        EXPECT_EQ(ic->countInputBuble, (f + 1) % n) << "frame " << f + 1;
    }
}

TEST_F(InstrumentControllerUpdate, ShowerRunsOnlyAboveTwoAndWetsLeftOfTwo) {
    Select(1);
    // Exactly at y = 2: only the water collider follows the finger.
    Hold({0.5f, 2});
    EXPECT_EQ(Obj("Tools/ShowerCollider")->Node().Position(), (Vector3{0.5f, 2, 0}));
    EXPECT_FALSE(On("Tools/ShowerCollider"));
    EXPECT_FALSE(Water()[0]->ActiveSelf());
    EXPECT_EQ(Noise(), "");
    // Exactly at x = 2 above the line: the water falls, the collider stays off.
    Hold({2, 3});
    EXPECT_TRUE(Water()[0]->ActiveSelf());
    EXPECT_FALSE(On("Tools/ShowerCollider"));
    EXPECT_EQ(Noise(), "tool_01");
    EXPECT_TRUE(ic->_usedAnim);
    // Left of x = 2: the collider is on.
    Hold({1.5f, 3});
    EXPECT_TRUE(On("Tools/ShowerCollider"));
}

// Dragged from above y = 2 down onto the head: the water stops, the collider stays on and
// follows the finger until the release.
TEST_F(InstrumentControllerUpdate, ShowerDraggedOntoTheHeadKeepsItsCollider) {
    Select(1);
    Drag({0, 3.5f}, {0, 2.5f}, 3);
    ASSERT_TRUE(On("Tools/ShowerCollider"));
    Drag({0, 2.5f}, {0, 0.5f}, 4);
    EXPECT_TRUE(On("Tools/ShowerCollider"));
    EXPECT_EQ(Obj("Tools/ShowerCollider")->Node().Position(), (Vector3{0, 0.5f, 0}));
    // The water placed last is falling, no longer held at the finger.
    EXPECT_LT(Water()[ic->countInputShover]->Node().Position().y, 2.5f);
    // The strand under the water column was wetted: it hangs straight down.
    EXPECT_NEAR(std::fabs(strand[2]->Node().Rotation().AngleZ()), 180, 1e-3);
    EXPECT_NEAR(strand[1]->Node().Rotation().AngleZ(), 0, 1e-3);
    Up();
    EXPECT_FALSE(On("Tools/ShowerCollider"));
    EXPECT_FALSE(tool->IsPlaying());
}

TEST_F(InstrumentControllerUpdate, ShowerReleasedBelowTheWorkAreaStopsWithoutCheering) {
    Select(1);
    Hold({1, 3}, 2);
    Hold({1, -3});
    const int before = ReleaseReactions();
    Up();
    EXPECT_FALSE(On("Tools/ShowerCollider"));
    EXPECT_FALSE(tool->IsPlaying());
    EXPECT_EQ(ReleaseReactions(), before);
}

// Foam whose x lies within 0.1 of the shower's x is washed, wherever its y.
TEST_F(InstrumentControllerUpdate, ShowerWashesFoamBelowIt) {
    Select(1);
    struct Case {
        float x;
        bool washed;
    } cases[] = {{1.0625f, true}, {0.9375f, true}, {1.0f, true}, {1.125f, false}, {0.875f, false}};
    std::vector<Buble*> b;
    for (int i = 0; i < 5; ++i) b.push_back(PlaceBubble(40 + i, {cases[i].x, -1.0f + i}));
    Hold({1, 3});
    for (int i = 0; i < 5; ++i) EXPECT_EQ(b[i]->clear, cases[i].washed) << "x " << cases[i].x;
}

// Bubbles are blown by the dryer's press only, strands by every held frame in the work area.
TEST_F(InstrumentControllerUpdate, DryerPressedBelowTheWorkAreaBlowsNoFoam) {
    Select(3);
    Buble* b = PlaceBubble(20, {4, 4});
    Frames(20);  // swollen and resting
    ASSERT_FALSE(b->_bublStop);
    Down({0, -3});
    Hold({0, -2.5f});
    EXPECT_NEAR(strand[2]->Node().Rotation().AngleZ(), 0, 1e-3) << "no strand blown below -2";
    Drag({0, -2.5f}, {0, 3}, 5);
    EXPECT_FALSE(b->_activ) << "the press was below the work area";
    EXPECT_NEAR(std::fabs(strand[2]->Node().Rotation().AngleZ()), 180, 1e-3);
    EXPECT_NEAR(strand[0]->Node().Rotation().AngleZ(), 135, 1e-3);
    EXPECT_EQ(Noise(), "tool_03");
    Up();
    EXPECT_FALSE(tool->IsPlaying());
    // A press in the work area blows it off, straight away from the dryer.
    Down({4, 3});
    EXPECT_TRUE(b->_activ);
    EXPECT_NEAR(b->Node().Rotation().AngleZ(), 0, 1e-3);
}

TEST_F(InstrumentControllerUpdate, GrowerFollowsTheFingerWhileHeld) {
    Select(6);
    Hold({4, 3});
    EXPECT_TRUE(On("Tools/HairGrow"));
    EXPECT_EQ(Obj("Tools/HairGrow")->Node().Position(), (Vector3{4, 3, 0}));
    Hold(OnStrand(2), 3);
    EXPECT_EQ(Noise(), "tool_06");
    const int before = ReleaseReactions();
    Up();
    EXPECT_FALSE(On("Tools/HairGrow"));
    EXPECT_FALSE(tool->IsPlaying());
    EXPECT_NE(ReleaseReactions(), before);
}

// Colour button k hands the colour tool its hair colour id and _color[k].
TEST_F(InstrumentControllerUpdate, ColourButtonsHandTheirColours) {
    const int hairColour[8] = {1, 2, 0, 3, 4, 5, 6, 7};
    const auto& colours = FieldOf<std::vector<Color>>(ic, "_color");
    auto* thumb = Get<Thumb>("Tools/Thumb");
    for (int k = 0; k < 8; ++k) {
        Select(11 + k);
        Hold({4, 3});
        EXPECT_TRUE(On("Tools/Thumb"));
        EXPECT_EQ(thumb->_idColor, hairColour[k]) << "Thumb" << k;
        EXPECT_EQ(thumb->colors, colours[k]) << "Thumb" << k;
    }
}

class ShowerPool : public InstrumentControllerUpdate {
protected:
    ShowerPool() { config.fixedFrameTime = 1.0f / 60.0f; }
};

// Held above y = 2 at 60 frames a second on a pool of 5: each water object is re-placed at the
// finger until the pool timer passes 1 (7 frames, a little over 0.1 s); objects 0..3 take turns
// and object 4 is never used.
TEST_F(ShowerPool, WaterObjectsTakeTurnsAndTheLastIsNeverUsed) {
    Water().resize(5);
    Select(1);
    std::string used;
    for (int f = 0; f < 30; ++f) {
        Hold({0, 3});
        for (int i = 0; i < 5; ++i)
            if (Water()[i]->ActiveSelf() && Water()[i]->Node().Position().y > 2.8f)
                used += static_cast<char>('0' + i);
    }
    EXPECT_EQ(used, "000000011111112222222333333300");
    EXPECT_FALSE(Water()[4]->ActiveSelf());
}

}  // namespace
}  // namespace salon::test
