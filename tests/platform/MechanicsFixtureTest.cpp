// The mechanics fixture scene (tests/fixtures/mechanics.json) with test probes added: the edge
// trigger dragged by its handle across the box and back, presses through the inset camera, and a
// timed sequence running beside it.
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/TestProbe.h"
#include "tests/support/TestSequencer.h"

namespace salon {
namespace {

using json = nlohmann::json;
using test::TestProbe;
using test::TestSequencer;

class MechanicsFixture : public test::RuntimeFixture {
protected:
    void SetUp() override {
        config.fixedFrameTime = 0.02f;  // one physics step a frame
        RuntimeFixture::SetUp();
        std::ifstream in(std::string(SALON_SOURCE_DIR) + "/tests/fixtures/mechanics.json");
        std::stringstream text;
        text << in.rdbuf();
        json scene = json::parse(text.str());
        // The executable loads the fixture as it is; the tests add their probes to it.
        for (json& o : scene["objects"]) {
            auto add = [&](const char* type) { o["components"].push_back({{"type", type}}); };
            if (o["name"] == "Box" || o["name"] == "Far Button") add("TestProbe");
            if (o["name"] == "Stroke") {
                add("TestProbe");
                add("TestDragger");
            }
        }
        scene["objects"].push_back({{"name", "Pulse"},
                                    {"components",
                                     {{{"type", "TestSequencer"},
                                       {"fields", {{"startOnStart", true}, {"seconds", 0.1}}}}}}});
        LoadText(scene.dump(), "mechanics");
        box = Get<TestProbe>("Box");
        stroke = Get<TestProbe>("Stroke");
        ASSERT_TRUE(box && stroke);
    }
    TestProbe *box = nullptr, *stroke = nullptr;
};

TEST_F(MechanicsFixture, TheEdgeDraggedByItsHandleLeavesTheBoxAndCrossesItAgain) {
    Frames(1);
    EXPECT_EQ(box->Others("begin"), "Stroke") << "the fixture starts with the edge across the box";
    const Vector2 handle{-1.6f, 0.1f};  // the stroke's box collider, above the box
    Down(handle);
    EXPECT_EQ(stroke->presses, 1);
    Drag(handle, {1.5f, 0.1f}, 12);
    EXPECT_EQ(box->Others("end"), "Stroke");
    EXPECT_NEAR(Find("Stroke")->Node().Position().x, 1.5f, 1e-4f);
    Drag({1.5f, 0.1f}, {-3.5f, 0.1f}, 20);
    Up();
    // Back across: one more begin, and it ended again on the far side.
    EXPECT_EQ(box->Others("begin"), "Stroke Stroke");
    EXPECT_EQ(box->Others("end"), "Stroke Stroke");
    EXPECT_EQ(stroke->drags, 32);
    EXPECT_TRUE(Get<BoxCollider2D>("Box")->TouchingObjectIds().empty());
}

TEST_F(MechanicsFixture, TheInsetButtonTakesTheTapInsideItsViewport) {
    Frames(1);
    Camera* inset = Find("Inset Camera")->GetComponent<Camera>();
    Vector3 s = inset->WorldToScreenPoint({100, 0, 0});
    Tap(Camera::Main()->ScreenToWorldPoint(s).XY());
    EXPECT_EQ(Get<TestProbe>("Far Button")->presses, 1);
}

TEST_F(MechanicsFixture, TheTimedSequenceRunsBesideTheMechanics) {
    auto* pulse = Get<TestSequencer>("Pulse");
    Frames(1);
    EXPECT_EQ(pulse->steps, "pulse:0");
    Frames(5);  // 0.1 s at 0.02 s a frame
    EXPECT_EQ(pulse->steps, "pulse:0 pulse:1");
    Frames(5);
    EXPECT_EQ(pulse->steps, "pulse:0 pulse:1 pulse:2");
}

TEST_F(MechanicsFixture, SpritesOfEverySortingOrderAreLoaded) {
    EXPECT_EQ(Get<SpriteRenderer>("Sorting/Front")->sortingOrder, 3);
    EXPECT_EQ(Get<SpriteRenderer>("Sorting/Back")->sortingOrder, 1);
    EXPECT_EQ(Get<SpriteRenderer>("Sorting/Middle")->sortingOrder, 2);
    for (const char* p : {"Panel", "Stretched Comb", "Turned Parent/Squashed Scissors",
                          "Mirrored Dryer", "Box", "Stroke/Grip", "Far Button"}) {
        auto* r = Get<SpriteRenderer>(p);
        ASSERT_NE(r, nullptr) << p;
        EXPECT_NE(r->sprite, nullptr) << p;
    }
}

}  // namespace
}  // namespace salon
