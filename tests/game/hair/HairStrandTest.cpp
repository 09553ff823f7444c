// The strand: reset to a character's look, following, draw order, tool reactions, length steps,
// curl and colour sprites.
#include <cmath>

#include "platform/Runtime.h"
#include "platform/Time.h"
#include "tests/game/hair/HairFixture.h"

namespace salon::test {
namespace {

class HairStrand : public RuntimeFixture {
protected:
    HairStrand() {
        config.fixedFrameTime = 0.02f;
        // 10 world units over 1280 px: a pointer placed at a world point reads it back exactly.
        config.width = config.height = 1280;
    }

    void SetUp() override {
        RuntimeFixture::SetUp();
        if (HasFatalFailure()) return;
        LoadText(StrandSceneJson(2));
        s = StrandParts::Of(Find("Root/S0"));
        marker._name = "marker";
    }

    // Puts the strand's root at `root` with the child's start y scale `childY`, takes the start
    // values and gives it character `character`'s look (rest length childY).
    void Prepare(Vector2 root, float childY, int32_t layer = 1, int32_t character = 1) {
        s.node->SetLocalPosition({root.x, root.y, 0});
        s.child->SetLocalScale({1, childY, 0});
        s.hair->layer = layer;
        s.hair->StartGame();
        s.hair->SetHaire(character, 0);
    }

    template <class T>
    T& F(const char* name) {
        return FieldOf<T>(*s.hair, name);
    }

    StrandParts s;
    Sprite marker;  // a sprite no operation would choose
};

void ExpectVec(Vector3 v, Vector3 e, const char* what) {
    EXPECT_NEAR(v.x, e.x, 1e-5f) << what;
    EXPECT_NEAR(v.y, e.y, 1e-5f) << what;
    EXPECT_NEAR(v.z, e.z, 1e-5f) << what;
}

TEST_F(HairStrand, SetHaireRestoresTheStartAndGivesEachCharacterItsLook) {
    s.node->SetLocalScale({0.9f, 1.1f, 0});
    const Quaternion startRot = Quaternion::FromZ(30);
    s.node->SetLocalRotation(startRot);
    s.child->SetLocalScale({1, 1.2f, 0});
    s.hair->SetSpriteHair(7);  // variant 1
    s.hair->layer = 4;
    s.hair->StartGame();

    struct Case {
        int32_t id, curl, colour;
    };
    const Case cases[] = {{0, 0, 0}, {1, 0, 0}, {2, 1, 4},   {3, 0, 6},
                          {4, 2, 6}, {5, 2, 6}, {6, -1, -1}, {-1, -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("character " + std::to_string(c.id));
        // Disturb everything the reset has to put back.
        s.hair->SetComb(Vector3{3, 3, 0});
        Frames(1);
        s.hair->SetScisors();
        s.node->SetLocalScale({2, 2, 2});
        s.renderer->sprite = &marker;
        s.hair->layer = 4;
        F<bool>("_towel") = true;
        s.hair->comboLayer = true;

        s.hair->SetHaire(c.id, 123.0f);

        ExpectVec(s.node->LocalScale(), {0.9f, 1.1f, 0}, "strand scale");
        EXPECT_EQ(s.node->LocalRotation(), startRot);
        const float childY = c.id == 5 ? 1.0f : 1.2f;
        ExpectVec(s.child->LocalScale(), {1, childY, 0}, "child scale");
        EXPECT_FLOAT_EQ(s.hair->leng, childY);
        EXPECT_FLOAT_EQ(F<float>("yLenge"), 0.6f);
        EXPECT_FLOAT_EQ(s.box->offset.y, 0.6f);
        // Character 5's shortening leaves the collider at the start length.
        EXPECT_FLOAT_EQ(s.box->size.x, 0.5f);
        EXPECT_FLOAT_EQ(s.box->size.y, 2.2f);
        EXPECT_EQ(s.hair->_idHairColor, c.colour);
        EXPECT_EQ(F<int32_t>("_idHairCurlet"), c.curl);
        EXPECT_EQ(s.SpriteName(), c.curl < 0 ? "marker" : StrandSprite(c.curl, c.colour, 1));
        EXPECT_FALSE(F<bool>("combo"));
        EXPECT_FALSE(F<bool>("comboEnd"));
        EXPECT_TRUE(F<bool>("_towel"));
        EXPECT_TRUE(s.hair->comboLayer);
        EXPECT_EQ(s.renderer->sortingOrder, 4);
        s.hair->EndCombo();
        F<bool>("_towel") = false;
        s.hair->comboLayer = false;
    }
}

TEST_F(HairStrand, FollowStretchesOnlyCloserThanTwiceTheRestLength) {
    Prepare({0, 0}, 1.2f);
    // Exactly 2 x leng away, to the left: the strand turns but keeps its length.
    s.hair->SetComb(Vector3{-2 * 1.2f, 0, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(s.ChildY(), 1.2f);
    ExpectVec(s.node->Up(), {-1, 0, 0}, "up toward the comb");
    // 1.9 x leng straight below: 0.5 x d + 0.2.
    s.hair->SetComb(Vector3{0, -1.9f * 1.2f, 0});
    Frames(1);
    EXPECT_NEAR(s.ChildY(), 0.95f * 1.2f + 0.2f, 1e-5f);
    ExpectVec(s.node->Up(), {0, -1, 0}, "up toward the comb");
    // The towel follows the pointer; a pointer on the root leaves the strand upright.
    s.hair->EndCombo();
    s.hair->SetComb();
    Hold({0, 0}, 2);
    EXPECT_NEAR(s.node->Rotation().AngleZ(), 0.0f, 1e-4f);
    EXPECT_NEAR(s.ChildY(), 0.2f, 1e-5f);
}

TEST_F(HairStrand, TowelReleaseEasesOneStepTowardTheRestLength) {
    struct Case {
        float timeScale;  // frame time 0.02 x scale
        float childY;
        bool settled;
    };
    // 20 x 0.06 is clamped to 1: exactly the rest length. 20 x 0.02 = 0.4: 0.7 + 0.3 x 0.4, and no
    // more.
    const Case cases[] = {{3.0f, 1.0f, true}, {1.0f, 0.82f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeScale);
        runtime::SetTimeScale(1);
        Prepare({0, 0}, 1.0f);
        s.hair->SetComb();
        Hold({0, 1.0f});  // towel follow: 0.5 x 1 + 0.2
        ASSERT_NEAR(s.ChildY(), 0.7f, 1e-5f);
        s.hair->EntTowel();
        runtime::SetTimeScale(c.timeScale);
        Up();
        EXPECT_NEAR(s.ChildY(), c.childY, 1e-5f);
        if (c.settled) {
            EXPECT_EQ(s.ChildY(), s.hair->leng);
        }
        EXPECT_EQ(F<bool>("comboEnd"), c.settled);
        EXPECT_FALSE(F<bool>("_towel"));
        Frames(3);
        EXPECT_NEAR(s.ChildY(), c.childY, 1e-5f) << "one step per release";
    }
    runtime::SetTimeScale(1);
}

TEST_F(HairStrand, HoldingFlagsDecideWhatTheStrandFollows) {
    Prepare({0, 0}, 1.0f);
    // The comb keeps pulling toward its last point until the stroke ends.
    s.hair->SetComb(Vector3{1, 0, 0});
    Frames(2);
    ExpectVec(s.node->Up(), {1, 0, 0}, "comb-held");
    s.hair->EndCombo();
    s.hair->SetComb(Vector3{1, 0, 0});
    s.hair->EndCombo();
    s.node->SetRotation(Quaternion::Identity());
    Frames(1);
    ExpectVec(s.node->Up(), {0, 1, 0}, "released: no follow");

    // Comb and towel together: the towel (pointer) runs last and decides.
    s.hair->SetComb(Vector3{1, 0, 0});
    s.hair->SetComb();
    Hold({-1, 0});
    ExpectVec(s.node->Up(), {-1, 0, 0}, "towel decides");

    // A shower drop in the same frame as the comb: no follow, hanging at rest length.
    s.hair->EntTowel();
    Up();
    s.hair->SetComb(Vector3{1, 0, 0});
    s.hair->SetShower();
    Frames(1);
    ExpectVec(s.node->Up(), {0, -1, 0}, "shower");
    EXPECT_FLOAT_EQ(s.ChildY(), s.hair->leng);

    // Scissors set comboEnd: a strand still held by the comb follows again.
    s.hair->SetScisors();
    Frames(1);
    ExpectVec(s.node->Up(), {1, 0, 0}, "comb again after a cut");
    // The grower ends every hold.
    s.hair->SetHairGrow();
    s.node->SetRotation(Quaternion::Identity());
    Frames(1);
    ExpectVec(s.node->Up(), {0, 1, 0}, "grower released the strand");
    EXPECT_FALSE(F<bool>("combo"));
    EXPECT_FALSE(F<bool>("_towel"));
    EXPECT_TRUE(F<bool>("comboEnd"));
}

TEST_F(HairStrand, DrawOrderFollowsThePointerDistance) {
    Prepare({0, 0}, 1.0f, 0);
    Hold({0.27f, 0.36f});  // d = 0.45 from the root
    const Vector3 dryer{0.27f, 0.36f, 0};

    // Dryer on layer 0: it becomes a front strand, its order moves on the next frame.
    s.renderer->sortingOrder = 0;
    s.hair->SetHairdryer(dryer);
    EXPECT_EQ(s.hair->layer, 1);
    EXPECT_EQ(s.renderer->sortingOrder, 0);
    s.hair->SetHairdryer(dryer);
    EXPECT_EQ(s.hair->layer, 61);
    EXPECT_EQ(s.renderer->sortingOrder, 61);

    // Dryer on a back strand: deeper by trunc(10 d), layer kept.
    s.hair->layer = -3;
    s.hair->SetHairdryer(dryer);
    EXPECT_EQ(s.renderer->sortingOrder, -7);
    EXPECT_EQ(s.hair->layer, -3);
    EXPECT_NEAR(s.hair->distsnse, 4.5f, 1e-4f);

    // The comb's sort: the farther, the higher; only for front strands.
    Hold({0.79f, 0});
    s.hair->layer = 5;
    s.hair->ComboLayer();
    EXPECT_EQ(s.renderer->sortingOrder, 73);
    EXPECT_EQ(s.hair->layer, 73);
    s.hair->layer = 0;
    s.renderer->sortingOrder = 12;
    s.hair->ComboLayer();
    EXPECT_NEAR(s.hair->distsnse, 7.9f, 1e-4f);
    EXPECT_NEAR(F<Vector2>("posInput").x, 0.79f, 1e-4f);
    EXPECT_EQ(s.renderer->sortingOrder, 12);
    EXPECT_EQ(s.hair->layer, 0);

    // LauerValue 1 restores the base order, other values do nothing.
    s.hair->layer = 8;
    s.hair->LauerValue(2);
    EXPECT_EQ(s.renderer->sortingOrder, 12);
    s.hair->LauerValue(1);
    EXPECT_EQ(s.renderer->sortingOrder, 8);

    // ChangeLayer renumbers and stops the per-frame sort.
    s.hair->comboLayer = true;
    s.hair->ChangeLayer(4);
    EXPECT_EQ(s.hair->layer, 4);
    EXPECT_EQ(s.renderer->sortingOrder, 4);
    EXPECT_FALSE(s.hair->comboLayer);

    // EndCombo puts front strands back to their layer and leaves back strands alone.
    s.renderer->sortingOrder = 99;
    s.hair->EndCombo();
    EXPECT_EQ(s.renderer->sortingOrder, 4);
    s.hair->layer = 0;
    s.renderer->sortingOrder = 99;
    s.hair->EndCombo();
    EXPECT_EQ(s.renderer->sortingOrder, 99);
}

TEST_F(HairStrand, ShowerHangsTheStrandDownAndMayRaiseItsLayer) {
    struct Case {
        int32_t layer;
        Vector2 root;
        bool held;
        Vector2 pointer;
        int32_t expectLayer;
    };
    const Case cases[] = {
        {1, {0.5f, 4.25f}, true, {0.5f, 3}, 1},     // needs layer 2 or more
        {10, {0.5f, 4.25f}, true, {0.5f, 3}, 58},   // 65 - trunc(7.5)
        {10, {0.5f, 4.25f}, true, {0.5f, 2}, 10},   // pointer not above y 2
        {10, {0.5f, 4.25f}, false, {0.5f, 3}, 10},  // pointer not held
        {10, {0.5f, -2}, true, {0.5f, 3}, -5},      // 65 - 70: no longer re-sorted later
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expectLayer);
        Prepare(c.root, 1.3f, c.layer);
        s.child->SetLocalScale({1, 0.8f, 0});  // stretched
        s.node->SetRotation(Quaternion::FromZ(40));
        F<bool>("comboEnd") = true;
        if (c.held)
            Hold(c.pointer);
        else
            Up();
        s.hair->SetShower();
        EXPECT_EQ(s.hair->layer, c.expectLayer);
        EXPECT_EQ(s.renderer->sortingOrder, c.expectLayer);
        EXPECT_EQ(s.node->Rotation(), Quaternion(0, 0, 1, 0));
        EXPECT_FLOAT_EQ(s.ChildY(), 1.3f);
        EXPECT_FALSE(F<bool>("comboEnd"));
    }
    // The strand that dropped below 2 keeps its layer under later drops.
    Hold({0.5f, 4.9f});
    s.hair->SetShower();
    EXPECT_EQ(s.hair->layer, -5);
}

TEST_F(HairStrand, DryerTurnsTheStrandAwayAndFluttersEveryThirdSteadyFrame) {
    Prepare({0, 0}, 1.1f);
    s.child->SetLocalScale({1, 0.5f, 0});
    // The first flip needs 0.5 s of drying: none in the first 24 frames of 0.02 s.
    float sign = 1;
    int firstFlip = -1;
    for (int frame = 1; frame <= 30 && firstFlip < 0; ++frame) {
        Frames(1);
        s.hair->SetHairdryer(Vector3{0, 2, 0});
        if (s.child->LocalScale().x != sign) firstFlip = frame;
    }
    EXPECT_GE(firstFlip, 25);
    EXPECT_LE(firstFlip, 26);
    ExpectVec(s.node->Up(), {0, -1, 0}, "away from the dryer");
    ExpectVec(s.child->LocalScale(), {-1, 1.1f, 0}, "mirrored at rest length");
    // Steady 0.02 s after the flip: 0.05, 0.03, 0.01, below 0: every third frame.
    sign = -1;
    std::vector<int> flips;
    for (int frame = 1; frame <= 9; ++frame) {
        Frames(1);
        s.hair->SetHairdryer(Vector3{0, 2, 0});
        if (s.child->LocalScale().x != sign) {
            flips.push_back(frame);
            sign = s.child->LocalScale().x;
        }
    }
    EXPECT_EQ(flips, (std::vector<int>{3, 6, 9}));
    EXPECT_FALSE(F<bool>("comboEnd"));
}

TEST_F(HairStrand, CuttingGrowingAndPhotoStepTheLengthAndCollider) {
    enum Op { Cut, Grow, Photo };
    struct Step {
        Op op;
        float leng, yLenge, offsetY;
    };
    struct Case {
        const char* name;
        float childY;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"cut to the floor",
         0.7f,
         {{Cut, 0.67f, 0.59f, 0.59f},
          {Cut, 0.64f, 0.58f, 0.58f},
          {Cut, 0.65f, 0.58f, 0.3f},
          {Cut, 0.65f, 0.58f, 0.3f},
          {Grow, 0.67f, 0.59f, 0.59f}}},
        {"cut exactly at the floor", 0.65f, {{Cut, 0.65f, 0.6f, 0.3f}}},
        {"cut below the floor lengthens", 0.5f, {{Cut, 0.65f, 0.6f, 0.3f}}},
        {"photo below the floor lengthens", 0.5f, {{Photo, 0.65f, 0.6f, 0.3f}}},
        {"grow past 2", 1.99f, {{Grow, 2.01f, 0.61f, 0.61f}, {Grow, 2.01f, 0.61f, 0.61f}}},
        {"photo three times",
         1.0f,
         {{Photo, 0.8f, 0.5f, 0.5f}, {Photo, 0.6f, 0.4f, 0.4f}, {Photo, 0.65f, 0.4f, 0.3f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prepare({0, 0}, c.childY);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            const Step& st = c.steps[i];
            F<bool>("comboEnd") = false;
            if (st.op == Cut) s.hair->SetScisors();
            if (st.op == Grow) s.hair->SetHairGrow();
            if (st.op == Photo) s.hair->SetPhoto();
            EXPECT_NEAR(s.hair->leng, st.leng, 1e-5f);
            EXPECT_NEAR(s.ChildY(), st.leng, 1e-5f);
            EXPECT_NEAR(F<float>("yLenge"), st.yLenge, 1e-5f);
            EXPECT_NEAR(s.box->offset.y, st.offsetY, 1e-5f);
            EXPECT_EQ(s.box->offset.x, 0);
            EXPECT_NEAR(s.box->size.y, st.leng + 1, 1e-5f);
            EXPECT_FLOAT_EQ(s.box->size.x, 0.5f);
            EXPECT_EQ(F<bool>("comboEnd"), st.op != Photo);
        }
    }
}

TEST_F(HairStrand, GrowerTakesTheStretchedLengthAndShowsAHiddenStrand) {
    Prepare({0, 0}, 1.0f);
    s.child->SetLocalScale({1, 1.4f, 0});  // stretched by the comb
    s.renderer->SetEnabled(false);
    s.hair->SetHairGrow();
    EXPECT_NEAR(s.hair->leng, 1.42f, 1e-5f);
    EXPECT_TRUE(s.renderer->Enabled());
    // A cut of a stretched strand steps from the rest length, not the stretch.
    s.child->SetLocalScale({1, 1.8f, 0});
    s.hair->SetScisors();
    EXPECT_NEAR(s.ChildY(), 1.39f, 1e-5f);
}

TEST_F(HairStrand, CurlAndColourPickTheSpriteOfTheTable) {
    // Every curl state, colour and variant reaches its own sprite, whichever is set first.
    Prepare({0, 0}, 1.0f);
    const int32_t codes[3] = {1, 7, 9};
    for (int v = 0; v < 3; ++v) {
        s.hair->SetSpriteHair(codes[v]);
        for (int curl = 0; curl < 3; ++curl)
            for (int colour = 0; colour < 8; ++colour) {
                s.hair->SetHaire(6, 0);  // no look: ids -1
                s.hair->SetCurlet(curl);
                s.hair->SetColor(colour);
                EXPECT_EQ(s.SpriteName(), StrandSprite(curl, colour, v));
                s.hair->SetHaire(6, 0);
                s.renderer->sprite = &marker;
                s.hair->SetColor(colour);
                EXPECT_EQ(s.SpriteName(), "marker");
                s.hair->SetCurlet(curl);
                EXPECT_EQ(s.SpriteName(), StrandSprite(curl, colour, v));
            }
    }
    s.hair->SetSpriteHair(3);  // not a variant code
    EXPECT_EQ(F<int32_t>("_idHairPos"), 2);

    Prepare({0, 0}, 1.0f, 1, 2);  // curl 1, colour 4
    s.hair->SetSpriteHair(7);
    s.hair->SetCurlet(2);
    EXPECT_EQ(s.SpriteName(), "hair/s2_c4_v1");  // index 16 of the curl-2 array
    s.renderer->sprite = &marker;
    s.hair->SetCurlet(2);
    s.hair->SetColor(4);
    EXPECT_EQ(s.SpriteName(), "marker") << "the present state and colour change nothing";

    // Out-of-range ids are stored without a sprite change.
    s.hair->SetCurlet(3);
    EXPECT_EQ(F<int32_t>("_idHairCurlet"), 3);
    s.hair->SetColor(7);
    EXPECT_EQ(s.hair->_idHairColor, 7);
    EXPECT_EQ(s.SpriteName(), "marker");
    s.hair->SetCurlet(1);
    EXPECT_EQ(s.SpriteName(), "hair/s1_c7_v1");
    for (int32_t bad : {8, -1}) {
        s.renderer->sprite = &marker;
        s.hair->SetColor(bad);
        EXPECT_EQ(s.hair->_idHairColor, bad);
        s.hair->SetCurlet(0);
        s.hair->SetCurlet(2);
        EXPECT_EQ(s.SpriteName(), "marker");
    }
    // A variant outside 0..2 never changes the sprite; the ids are still stored.
    F<int32_t>("_idHairPos") = 5;
    s.hair->SetColor(3);
    s.hair->SetCurlet(1);
    EXPECT_EQ(s.SpriteName(), "marker");
    EXPECT_EQ(s.hair->_idHairColor, 3);
    EXPECT_EQ(F<int32_t>("_idHairCurlet"), 1);
}

TEST_F(HairStrand, ScriptsCanCallTheStrandOperations) {
    // The one-argument and no-argument operations are open to UI buttons and QA scripts.
    std::string err;
    Prepare({0, 0}, 1.0f, 3);
    ASSERT_TRUE(runtime::Invoke("Hair", "ChangeLayer", "9", &err)) << err;
    EXPECT_EQ(s.hair->layer, 9);
    ASSERT_TRUE(runtime::Invoke("Hair", "SetComb", "", &err)) << err;
    EXPECT_TRUE(F<bool>("_towel"));
    ASSERT_TRUE(runtime::Invoke("Hair", "SetColor", "5", &err)) << err;
    EXPECT_EQ(s.hair->_idHairColor, 5);
}

}  // namespace
}  // namespace salon::test
