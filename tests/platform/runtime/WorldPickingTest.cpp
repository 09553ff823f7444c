// What the finger sees decides what it presses, and moving an object under a shown or hidden
// parent shows or hides it as SetActive would.
#include "platform/Camera.h"
#include "platform/SpriteRenderer.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/TestProbe.h"

namespace salon {
namespace {

using test::TestProbe;
using Picking = test::RuntimeFixture;

// All three colliders contain the origin. Icon draws nothing itself, so its rank comes from its
// child's sorting order of 10, which beats Table's 4; PressArea has no picture at all.
TEST_F(Picking, AButtonWhosePictureIsAChildIsPressedOverABareArea) {
    LoadText(R"({"objects": [
        {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}]},
        {"name": "Icon", "components": [{"type": "BoxCollider2D"}, {"type": "TestProbe"}],
         "children": [{"name": "Picture", "components": [
             {"type": "SpriteRenderer", "fields": {"sortingOrder": 10}}]}]},
        {"name": "PressArea", "components": [
            {"type": "BoxCollider2D", "fields": {"size": [20, 4]}}, {"type": "TestProbe"}]},
        {"name": "Table", "components": [{"type": "SpriteRenderer", "fields": {"sortingOrder": 4}},
            {"type": "BoxCollider2D", "fields": {"size": [20, 4]}}, {"type": "TestProbe"}]}]})");
    Tap({0, 0});
    EXPECT_EQ(Get<TestProbe>("Icon")->presses, 1);
    EXPECT_EQ(Get<TestProbe>("PressArea")->presses, 0);
    // Only the child is switched off, so Icon and its collider stay active. Without a visible
    // picture Icon loses its rank, and the same tap goes to Table.
    Find("Icon/Picture")->SetActive(false);  // a hidden picture shows nothing
    Tap({0, 0});
    EXPECT_EQ(Get<TestProbe>("Table")->presses, 1);
}

// Camera::Main() serves as the probe here: it returns the camera only while every ancestor is
// active.
TEST_F(Picking, ReparentingUnderAShownParentShowsTheObject) {
    LoadText(R"({"objects": [
        {"name": "Hidden", "active": false, "children": [
            {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}]}]},
        {"name": "Shown"}]})");
    Transform& cam = Find("Hidden/Cam")->Node();
    // Cam is active itself and hidden only by its parent, so the change of parent alone has to
    // bring it back.
    EXPECT_EQ(Camera::Main(), nullptr);
    cam.SetParent(&Find("Shown")->Node());
    ASSERT_NE(Camera::Main(), nullptr);
    EXPECT_EQ(&Camera::Main()->Owner(), &cam.Owner());
    // The way back must hide it again at once, with no frame run in between.
    cam.SetParent(&Find("Hidden")->Node());
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace salon

namespace salon {
namespace {

class Raster : public test::RuntimeFixture {
protected:
    // Set in the constructor because the fixture's SetUp runs after it.
    Raster() { withDevice = true; }
};

// An orthographic size of 1 shows two world units from top to bottom, so a unit takes up half the
// screen's height. Loading sizes the sprite for the ordinary view, and drawing it through this
// closer camera has to replace that raster with a larger one.
TEST_F(Raster, VectorArtIsRasterisedAgainWhereACameraDrawsItLarger) {
    LoadText(R"({"objects": [
        {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera", "fields": {"orthographicSize": 1}}]},
        {"name": "Button", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "ui/quit"}}]}]})");
    const Sprite* s = Get<SpriteRenderer>("Button")->sprite;
    ASSERT_NE(s, nullptr);
    // Copied before the screenshot, since drawing updates the size on the same Sprite object that
    // s points to.
    const float before = s->_texturePixels.x;
    std::string err;
    ASSERT_TRUE(runtime::Screenshot(::testing::TempDir() + "raster.png", &err)) << err;
    // One world unit is 540 px through this camera; the main-view raster was about 160 px.
    EXPECT_LT(before, 300.0f);
    EXPECT_GE(s->_texturePixels.x, 540.0f);
    // Comparing the texture handle catches a needless second raster, which would have the same
    // size and so pass the size check.
    const int32_t texture = s->_texture;
    ASSERT_TRUE(runtime::Screenshot(::testing::TempDir() + "raster.png", &err)) << err;
    EXPECT_EQ(s->_texture, texture) << "a second frame reuses the raster";
}

}  // namespace
}  // namespace salon
