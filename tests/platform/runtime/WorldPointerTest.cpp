// Pointer presses and drags on colliders: the frontmost collider under the pointer takes the
// press, drags follow on later frames only, and a second camera on another part of the world
// takes the presses inside its viewport.
#include <string>

#include "platform/Camera.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/TestProbe.h"

namespace salon {
namespace {

using test::TestProbe;

class PointerTest : public test::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // Three boxes over the origin: the one drawn in front takes the press. Scene order is
        // the reverse of drawing order on purpose.
        LoadText(R"({"objects": [
            {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}]},
            {"name": "Inset", "position": [100, 0], "components": [{"type": "Camera", "fields": {
              "orthographicSize": 1, "depth": 1,
              "viewportPosition": [0.75, 0.75], "viewportSize": [0.25, 0.25]}}]},
            {"name": "Front", "components": [
              {"type": "SpriteRenderer", "fields": {"sortingOrder": 5}},
              {"type": "BoxCollider2D"}, {"type": "TestProbe"}]},
            {"name": "Back", "components": [
              {"type": "SpriteRenderer", "fields": {"sortingOrder": 1}},
              {"type": "BoxCollider2D", "fields": {"size": [3, 3]}}, {"type": "TestProbe"}]},
            {"name": "NoSprite", "components": [
              {"type": "BoxCollider2D", "fields": {"size": [5, 5]}}, {"type": "TestProbe"}]},
            {"name": "Turned", "position": [4, 0], "rotation": 45, "scale": [2, 0.5], "components": [
              {"type": "BoxCollider2D"}, {"type": "TestProbe"}]},
            {"name": "Far", "position": [100, 0], "components": [
              {"type": "BoxCollider2D"}, {"type": "TestProbe"}]},
            {"name": "UnderInset", "position": [7, 3.5], "components": [
              {"type": "SpriteRenderer", "fields": {"sortingOrder": 9}},
              {"type": "BoxCollider2D", "fields": {"size": [4, 3]}}, {"type": "TestProbe"}]}]})");
    }
    int Presses(const char* path) { return Get<TestProbe>(path)->presses; }
    int Drags(const char* path) { return Get<TestProbe>(path)->drags; }
    // The main camera's world point on the same screen pixel as `world` through the inset.
    Vector2 ThroughInset(Vector2 world) {
        Camera* inset = Find("Inset")->GetComponent<Camera>();
        Vector3 s = inset->WorldToScreenPoint({world.x, world.y, 0});
        return Camera::Main()->ScreenToWorldPoint(s).XY();
    }
};

TEST_F(PointerTest, TheFrontmostColliderBySortingOrderTakesThePress) {
    Tap({0, 0});
    EXPECT_EQ(Presses("Front"), 1);
    EXPECT_EQ(Presses("Back"), 0);
    EXPECT_EQ(Presses("NoSprite"), 0);
    Tap({1.2f, 0});  // outside Front
    EXPECT_EQ(Presses("Back"), 1);
    Tap({2, 2});  // only the box without a sprite
    EXPECT_EQ(Presses("NoSprite"), 1);
    Find("Front")->SetActive(false);
    Tap({0, 0});
    EXPECT_EQ(Presses("Back"), 2) << "a hidden collider takes no press";
}

TEST_F(PointerTest, ATurnedStretchedBoxIsHitWhereItIsDrawn) {
    // Scale (2, 0.5) turned 45 degrees: the long axis runs along the diagonal.
    Tap({4.6f, 0.6f});
    EXPECT_EQ(Presses("Turned"), 1);
    Tap({4.6f, -0.6f});  // inside its bounding square, outside the box
    EXPECT_EQ(Presses("Turned"), 1);
}

TEST_F(PointerTest, DragsComeOnlyAfterThePressFrameWhileHeld) {
    Down({0, 0});
    EXPECT_EQ(Presses("Front"), 1);
    EXPECT_EQ(Drags("Front"), 0) << "the press frame is not a drag frame";
    Hold({0, 0}, 2);
    Drag({0, 0}, {6, 0}, 3);  // leaves the box: drags still go to the pressed object
    EXPECT_EQ(Drags("Front"), 5);
    EXPECT_EQ(Drags("Turned"), 0);
    Up();
    Frames(2);
    EXPECT_EQ(Drags("Front"), 5);
    EXPECT_EQ(Presses("Front"), 1);
    // The press and the drags, each in its own frame.
    auto* probe = Get<TestProbe>("Front");
    std::string frames;
    for (const auto& ev : probe->events)
        if (ev.kind == "press" || ev.kind == "drag")
            frames += ev.kind + std::to_string(ev.frame) + " ";
    EXPECT_EQ(frames, "press1 drag2 drag3 drag4 drag5 drag6 ");
}

TEST_F(PointerTest, TheInsetCameraTakesPressesInsideItsViewport) {
    Tap(ThroughInset({100, 0}));
    EXPECT_EQ(Presses("Far"), 1);
    EXPECT_EQ(Presses("UnderInset"), 0) << "covered by the inset";
    // Inside the viewport but on nothing of the inset's stretch: the main world below answers.
    Tap(ThroughInset({100.8f, 0.8f}));
    EXPECT_EQ(Presses("Far"), 1);
    EXPECT_EQ(Presses("UnderInset"), 1);
    // Just below the viewport the main camera's world answers.
    Tap({6, 2.2f});
    EXPECT_EQ(Presses("UnderInset"), 2);
    // Dragging what was pressed through the inset.
    Down(ThroughInset({100, 0}));
    Hold(ThroughInset({100.2f, 0}), 2);
    EXPECT_EQ(Drags("Far"), 2);
}

}  // namespace
}  // namespace salon
