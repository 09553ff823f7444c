/*
 * Loads a small scene from JSON text through the shared fixture, finds a nested object by its
 * path, checks its world position and a component field, then runs three frames.
 */
#include "platform/SpriteRenderer.h"
#include "tests/support/RuntimeFixture.h"

namespace salon {
namespace {

using SceneSmoke = test::RuntimeFixture;

TEST_F(SceneSmoke, LoadsObjectsWithComponentsAndReferences) {
    LoadText(R"({"objects": [
        {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}]},
        {"name": "Root", "position": [1, 2], "children": [
            {"name": "Child", "position": [1, 0],
             "components": [{"type": "SpriteRenderer", "fields": {"sortingOrder": 7}}]}]}]})");
    GameObject* child = Find("Root/Child");
    ASSERT_NE(child, nullptr);
    // Root's x of 1 plus the child's local 1.
    EXPECT_FLOAT_EQ(child->Node().Position().x, 2.0f);
    EXPECT_EQ(child->GetComponent<SpriteRenderer>()->sortingOrder, 7);
    Frames(3);
}

}  // namespace
}  // namespace salon
