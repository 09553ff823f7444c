/*
 * Holds a finger at chosen points and checks how far a head turns toward it and how its eyes
 * shift. The head eases toward its angle over many frames, so the tests hold long enough for it to
 * settle before they read it. A release sends the eyes back at once and the head gradually, and a
 * finger in the shelf band at the bottom moves neither.
 */
#include "game/stage/HeadMover.h"

#include "platform/GameObject.h"
#include "tests/game/stage/StageFixture.h"

namespace salon::test {
namespace {

class HeadMoverTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        // The second head has no eyes and starts at 2 degrees, so it covers the missing reference
        // and a rest angle other than zero.
        LoadText(WithParts(R"({"template": "MainCamera"},
            {"name": "Head", "position": [0, 1], "rotation": 0,
             "components": [{"type": "HeadMover", "fields": {"_eyes": "./Eyes"}}],
             "children": [{"name": "Eyes", "position": [0, -0.22]}]},
            {"name": "Plain", "position": [3, 1], "rotation": 2,
             "components": [{"type": "HeadMover"}]})"));
        head = Find("Head");
        eyes = Find("Head/Eyes");
        Frames(1);
    }
    float Angle() { return head->Node().LocalRotation().AngleZ(); }
    Vector3 Eyes() { return eyes->Node().LocalPosition(); }
    GameObject* head = nullptr;
    GameObject* eyes = nullptr;
};

TEST_F(HeadMoverTest, HeadTurnsTowardTheFinger) {
    struct Case {
        Vector2 finger;
        // The expected turn is the finger's angle around the head, measured from straight down,
        // divided by 40: level with the head is 90 / 40 = 2.25, straight above is 180 / 40 = 4.5.
        float angle;
    } cases[] = {
        {{0, -1.5f}, 0},         // straight below
        {{6, 1}, 2.25f},         // level, on the right
        {{-6, 1}, -2.25f},       // level, on the left
        {{0.001f, 4.5f}, 4.5f},  // straight above (a hair to the right: left of it is -4.5)
    };
    for (const Case& c : cases) {
        Hold(c.finger, 200);
        EXPECT_NEAR(Angle(), c.angle, 0.02f) << c.finger.x << ", " << c.finger.y;
        Vector3 e = Eyes();
        // The eyes follow the finger's world position, not its direction from the head: at (6, 1)
        // they sit at x = 6 / 40 = 0.15 and y = 1 / 100 - 0.22 = -0.21.
        EXPECT_NEAR(e.x, c.finger.x / 40, 1e-3f);
        EXPECT_NEAR(e.y, c.finger.y / 100 - 0.22f, 1e-3f);
    }
}

TEST_F(HeadMoverTest, ReleaseSnapsTheEyesAndEasesTheHeadBack) {
    Hold({6, 1}, 200);
    Up();
    EXPECT_FLOAT_EQ(Eyes().x, 0);
    EXPECT_FLOAT_EQ(Eyes().y, -0.22f);
    EXPECT_GT(Angle(), 1.5f) << "the head eases back over several frames";
    EXPECT_FALSE(Get<HeadMover>("Head")->activ);
    Frames(200);
    EXPECT_NEAR(Angle(), 0, 0.01f);
}

TEST_F(HeadMoverTest, ShelfBandDoesNotTurnTheHead) {
    Hold({6, -2.02f}, 60);  // just inside the shelf band
    EXPECT_NEAR(Angle(), 0, 1e-4f);
    EXPECT_FLOAT_EQ(Eyes().x, 0);
    Up();
    // A finger that slides down into the band leaves head and eyes where they were.
    Hold({6, 1}, 200);
    float angle = Angle();
    Vector3 e = Eyes();
    // The finger is now on the other side, so a head that still followed it would turn from about
    // 2.25 toward a negative angle.
    Hold({-6, -3}, 60);
    EXPECT_FLOAT_EQ(Angle(), angle);
    EXPECT_FLOAT_EQ(Eyes().x, e.x);
    Up();
    EXPECT_FLOAT_EQ(Eyes().x, 0);
}

TEST_F(HeadMoverTest, RestIsTheStartRotationAndEyesMayBeAbsent) {
    GameObject* plain = Find("Plain");
    Hold({3.001f, 4.5f}, 200);  // straight above the second head
    // The turn is absolute: the head reaches 4.5, not 2 + 4.5. The start rotation matters only as
    // the angle it returns to after the release.
    EXPECT_NEAR(plain->Node().LocalRotation().AngleZ(), 4.5f, 0.02f);
    Up();
    Frames(200);
    EXPECT_NEAR(plain->Node().LocalRotation().AngleZ(), 2, 0.01f);
}

TEST_F(HeadMoverTest, DisabledHeadKeepsItsRotation) {
    Hold({6, 1}, 200);
    // Disabling comes before the release, so the easing back to rest never runs and the head stays
    // near 2.25.
    Get<HeadMover>("Head")->SetEnabled(false);
    Up();
    Frames(60);
    EXPECT_NEAR(Angle(), 2.25f, 0.02f);
}

}  // namespace
}  // namespace salon::test
