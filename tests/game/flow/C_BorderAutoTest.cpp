/*
 * Checks that objects anchored to a screen edge are placed against the view of their camera,
 * follow it when the screen changes shape, and cannot be loaded without one. Each test writes a
 * small scene as JSON and loads it through the runtime fixture. The placement tests then run a
 * frame before reading positions, because the component does its work during frames.
 */
#include "game/flow/C_BorderAuto.h"

#include <string>

#include "platform/GameObject.h"
#include "tests/support/RuntimeFixture.h"

namespace salon {
namespace {

using C_BorderAutoTest = test::RuntimeFixture;

TEST_F(C_BorderAutoTest, SnapsToTheEdgesOfItsCameraOnStart) {
    // A side camera at (100, 2) showing 3.2 units of height on a 1920x1080 screen; its near
    // clipping distance, taken as a pixel row, is 108 (a tenth of the height).
    std::string json = R"({"objects": [
        {"name": "Main", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera"}]},
        {"name": "Side", "position": [100, 2, -10], "components": [{"type": "Camera",
         "fields": {"orthographicSize": 1.6, "depth": 1, "nearClipPlane": 108}}]})";
    // Every object starts at (5, 6, 7) and is named after its anchor, so an axis that the anchor
    // should leave alone is easy to tell. Each entry begins with a comma because the objects array
    // above is still open.
    for (const char* anchor : {"MiddleLeft", "MiddleRight", "LowerCenter", "MiddleCenter"})
        json += std::string(R"(, {"name": ")") + anchor +
                R"(", "position": [5, 6, 7], "components": [{"type": "C_BorderAuto",
                    "fields": {"_camera": "Side", "me_position": ")" +
                anchor + R"("}}]})";
    json += "]}";
    LoadText(json);
    Frames(1);

    // Half the height times the aspect ratio is about 2.844, which puts the side edges at x 97.156
    // and 102.844. The lower edge is 2 - 1.6 = 0.4, raised by 108 / 1080 of 3.2, or 0.32, to 0.72.
    const float halfWidth = 1.6f * 1920.0f / 1080.0f;
    struct Case {
        const char* object;
        Vector3 expected;
    } cases[] = {
        {"MiddleLeft", {100 - halfWidth, 6, 7}},
        {"MiddleRight", {100 + halfWidth, 6, 7}},
        {"LowerCenter", {5, 2 - 1.6f + 0.32f, 7}},
        {"MiddleCenter", {5, 6, 7}},  // any other anchor leaves the object alone
    };
    for (const Case& c : cases) {
        Vector3 p = Find(c.object)->Node().Position();
        EXPECT_NEAR(p.x, c.expected.x, 1e-4) << c.object;
        EXPECT_NEAR(p.y, c.expected.y, 1e-4) << c.object;
        EXPECT_NEAR(p.z, c.expected.z, 1e-4) << c.object;
    }
}

TEST_F(C_BorderAutoTest, FollowsTheEdgeWhenTheScreenChangesShape) {
    LoadText(R"({"objects": [
        {"name": "Main", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera"}]},
        {"name": "Edge", "position": [3, 1], "components": [{"type": "C_BorderAuto",
         "fields": {"_camera": "Main", "me_position": "MiddleRight"}}]}]})");
    Frames(1);
    EXPECT_NEAR(Find("Edge")->Node().Position().x, 5.0f * 1920 / 1080, 1e-4);
    // With a half height of 5 the edge moves in from 8.889 to 6.667, then out to 11.667, so both
    // directions are covered. One frame after each resize has to be enough.
    for (auto [w, h] : {std::pair{1440, 1080}, {2520, 1080}}) {
        runtime::SetScreenSize(w, h);
        Frames(1);
        EXPECT_NEAR(Find("Edge")->Node().Position().x, 5.0f * w / h, 1e-4) << w << "x" << h;
        EXPECT_NEAR(Find("Edge")->Node().Position().y, 1, 1e-4);
    }
}

TEST_F(C_BorderAutoTest, AnEdgeAnchorWithoutCameraIsASceneError) {
    std::string err;
    EXPECT_FALSE(TryLoadText(R"({"objects": [{"name": "A", "components": [
        {"type": "C_BorderAuto", "fields": {"me_position": "MiddleLeft"}}]}]})",
                             &err));
    // The message has to name the field that the scene left out.
    EXPECT_NE(err.find("_camera"), std::string::npos) << err;
}

}  // namespace
}  // namespace salon
