// The tool objects of the game scene (parts/tools.json): placement, pools, pictures, load checks.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/tools/Buble.h"
#include "game/tools/ComdPos.h"
#include "game/tools/CurletBig.h"
#include "game/tools/ShowerMover.h"
#include "platform/Collider2D.h"
#include "platform/Runtime.h"
#include "platform/SpriteRenderer.h"
#include "platform/TrailRenderer.h"
#include "platform/backends/audio/SilentAudioBackend.h"
#include "tests/game/tools/ToolsFixture.h"
#include "tests/support/AllocationCounter.h"

namespace salon::test {
namespace {

using ToolsScene = ToolsFixture;

// The stroke trails give their edge colliders world points: every tool object sits at the world
// origin, unturned and unscaled.
TEST_F(ToolsScene, ToolObjectsSitAtTheWorldOrigin) {
    for (const char* n :
         {"Comb", "Towel", "Scisors", "Shaver", "HairGrow", "CurlerBig", "CurlerSmall",
          "Straitener", "Thumb", "ShowerCollider", "Water", "Foam", "Particles"}) {
        Transform& t = Obj(std::string("Tools/") + n)->Node();
        EXPECT_EQ(t.Position(), (Vector3{0, 0, 0})) << n;
        EXPECT_EQ(t.Rotation(), Quaternion::Identity()) << n;
        EXPECT_EQ(t.LossyScale(), (Vector3{1, 1, 1})) << n;
    }
    EXPECT_EQ(Get<CurletBig>("Tools/CurlerBig")->id, 1);
    EXPECT_EQ(Get<CurletBig>("Tools/CurlerSmall")->id, 2);
    EXPECT_EQ(Get<CurletBig>("Tools/Straitener")->id, 0);
}

TEST_F(ToolsScene, PoolsHoldEnoughFoamAndWater) {
    const auto& foam = Obj("Tools/Foam")->Node().Children();
    EXPECT_GE(foam.size(), 60u);
    for (Transform* t : foam) {
        GameObject& b = t->Owner();
        EXPECT_TRUE(b.CompareTag("Buble")) << b.Name();
        EXPECT_TRUE(b.GetComponent<Buble>() && b.GetComponent<BoxCollider2D>() &&
                    b.GetComponent<SpriteRenderer>())
            << b.Name();
        EXPECT_FALSE(b.ActiveSelf()) << b.Name();
    }
    const auto& water = Obj("Tools/Water")->Node().Children();
    EXPECT_GE(water.size(), 6u);
    for (Transform* t : water) {
        EXPECT_TRUE(t->Owner().GetComponent<ShowerMover>()) << t->Owner().Name();
        EXPECT_GE(t->ChildCount(), 3u) << "drops of " << t->Owner().Name();
    }
}

// A stroke tool's picture is under the finger while the tool works in the work area; the
// tools without an object of their own show theirs while they are the selected tool.
TEST_F(ToolsScene, ToolPicturesFollowTheFinger) {
    Arm(4);
    Hold({1, 2});
    EXPECT_TRUE(On("Tools/Comb/Picture"));
    EXPECT_EQ(Obj("Tools/Comb/Picture")->Node().Position(), (Vector3{1, 2, 0}));
    Hold({1, -3});
    EXPECT_FALSE(On("Tools/Comb/Picture"));
    Up();
    Select(1);
    Hold({1, 3});
    EXPECT_TRUE(On("Tools/Cursors/Shower/Picture"));
    EXPECT_FALSE(On("Tools/Cursors/Shampoo/Picture"));
    Up();
    EXPECT_FALSE(On("Tools/Cursors/Shower/Picture"));
    // The brush takes the chosen colour.
    Select(15);
    Hold({1, 3}, 2);
    EXPECT_EQ(Obj("Tools/Thumb/Picture")->GetComponent<SpriteRenderer>()->color,
              FieldOf<std::vector<Color>>(ic, "_color")[4]);
}

class ToolsSceneData : public RuntimeFixture {};

// A bubble without its renderer or pictures is found when the scene loads.
TEST_F(ToolsSceneData, BubbleWithoutPicturesIsALoadError) {
    auto scene = [](const std::string& extra) {
        return R"({"objects": [{"name": "T", "components": [)" + extra + "]}]}";
    };
    std::string err;
    EXPECT_FALSE(
        TryLoadText(scene(R"({"type": "Buble", "fields": {"_spriteRenderer": null}})"), &err));
    EXPECT_NE(err.find("_spriteRenderer"), std::string::npos) << err;
    EXPECT_FALSE(TryLoadText(
        scene(
            R"({"type": "SpriteRenderer"}, {"type": "Buble", "fields": {"_spriteRenderer": "."}})"),
        &err));
    EXPECT_NE(err.find("_sprites"), std::string::npos) << err;
}

}  // namespace
}  // namespace salon::test

namespace salon::test {
namespace {

// The tools in the shipped game scene, after its own start and a character chosen.
class ToolsInGameScene : public RuntimeFixture {
protected:
    void SetUp() override {
        // The sound backend is there from the start, as the game sets one up before any scene.
        audio::SetBackend(std::make_unique<SilentAudioBackend>(&runtime::RealTime));
        RuntimeFixture::SetUp();
        LoadScene("Scenes_0");
        Frames(60);
        std::string err;
        ASSERT_TRUE(runtime::Invoke("Mananger", "StartPlayGame", "1", &err)) << err;
        Frames(60);
        ic = Get<InstrumentController>("Systems/InstrumentController");
        tool = Get<AudioSource>("Systems/Saund/Tool");
        ASSERT_TRUE(ic && tool);
        strands =
            FieldOf<std::vector<Hair*>>(ic, "_hairClass");  // the strands travel with the head
    }
    void Select(int id) {
        std::string err;
        ASSERT_TRUE(runtime::Invoke("Mananger", "SelectionInstrument", std::to_string(id), &err))
            << err;
        ASSERT_EQ(ic->idInstrument, id);
    }
    int Held() {
        int n = 0;
        for (Hair* h : strands) n += FieldOf<bool>(h, "combo") ? 1 : 0;
        return n;
    }
    void TearDown() override {
        RuntimeFixture::TearDown();
        audio::SetBackend(nullptr);
    }
    InstrumentController* ic = nullptr;
    AudioSource* tool = nullptr;
    std::vector<Hair*> strands;
};

TEST_F(ToolsInGameScene, ScissorsCutLineDrawsOverTheTools) {
    EXPECT_EQ(Get<TrailRenderer>("Tools/Scisors/Trail")->sortingOrder, 300);
}

// A comb stroke over the top of the head holds the strands it meets; the release lets them go
// and renumbers the front strands 0, 1, 2, ...
TEST_F(ToolsInGameScene, CombStrokeOverTheHead) {
    ASSERT_FALSE(strands.empty());
    Select(4);
    Drag({-1.5f, 2.2f}, {1.5f, 2.2f}, 30);
    EXPECT_GT(Held(), 0);
    EXPECT_EQ(tool->clip ? tool->clip->Name() : "", "tool_04");
    Up();
    EXPECT_EQ(Held(), 0);
    EXPECT_FALSE(tool->IsPlaying());
    const auto& front = Get<ComdPos>("Tools/Comb")->usedHair;
    ASSERT_FALSE(front.empty());
    std::vector<int> layers;
    for (Hair* h : front) {
        layers.push_back(h->layer);
        EXPECT_FALSE(h->comboLayer);
    }
    std::sort(layers.begin(), layers.end());
    for (size_t i = 0; i < layers.size(); ++i) EXPECT_EQ(layers[i], static_cast<int>(i));
}

TEST_F(ToolsInGameScene, ShampooFoamsTheHair) {
    Select(0);
    Drag({-1, 2.2f}, {1, 2.2f}, 20);
    int foam = 0;
    for (Transform* t : Find("Tools/Foam")->Node().Children()) foam += t->Owner().ActiveSelf();
    EXPECT_GT(foam, 3);
    EXPECT_EQ(tool->clip ? tool->clip->Name() : "", "tool_00");
}

// Once the game scene runs, a frame of play allocates nothing: a comb stroke, shampoo foam and the
// hair dryer, each a whole stroke from press to release, twice over. Even the very first strokes
// find room in the trails' point lists, the colliders' and the physics world's touching lists and
// the pooled foam, all made while the scene loaded (the tool objects first wake inside a stroke).
TEST_F(ToolsInGameScene, AFrameOfPlayAllocatesNothing) {
    if (!AllocationCounting()) {
        GTEST_SKIP() << "the sanitizer owns operator new in this build";
    }
    struct Stroke {
        const char* tool;
        int id;
        Vector2 from, to;
    } strokes[] = {
        {"comb", 4, {-1.5f, 2.2f}, {1.5f, 2.2f}},
        {"shampoo", 0, {-1, 2.2f}, {1, 2.2f}},
        {"dryer", 3, {-1.5f, 2.5f}, {1.5f, 1.5f}},
    };
    for (const int round : {1, 2})
        for (const Stroke& s : strokes) {
            SCOPED_TRACE(testing::Message() << s.tool << ", round " << round);
            Select(s.id);
            const uint64_t before = AllocationCount();
            Down(s.from);
            Drag(s.from, s.to, 30);
            Hold(s.to, 30);
            EXPECT_TRUE(tool->IsPlaying()) << s.tool << " is at work on the hair";
            Up();
            Frames(30);
            EXPECT_EQ(AllocationCount() - before, 0u);
        }
}

}  // namespace
}  // namespace salon::test
