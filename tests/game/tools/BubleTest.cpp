// A foam bubble's life: swelling, resting, washing away, flying off, parked.
#include <set>
#include <string>

#include "game/tools/Buble.h"
#include "platform/SpriteRenderer.h"
#include "tests/game/tools/ToolsFixture.h"

namespace salon::test {
namespace {

class BubleLife : public ToolsFixture {
protected:
    BubleLife() { config.fixedFrameTime = 1.0f / 60.0f; }
    void SetUp() override {
        ToolsFixture::SetUp();
        obj = Obj("Tools/Foam/Buble_00");
        b = obj->GetComponent<Buble>();
    }
    void Place(Vector2 at) {
        obj->SetActive(true);
        obj->Node().SetPosition({at.x, at.y, 0});
        b->ActivBuble(150);
    }
    float Scale() const { return obj->Node().LocalScale().x; }
    void ExpectParked() {
        EXPECT_FALSE(obj->ActiveSelf());
        EXPECT_TRUE(b->_activ);
        EXPECT_FALSE(b->_visible);
        EXPECT_FALSE(b->_bublStop);
        EXPECT_EQ(obj->Node().Position(), (Vector3{0, 20, 0}));
    }

    GameObject* obj = nullptr;
    Buble* b = nullptr;
};

// From scale 0.3 at 60 fps (a quarter of the way each frame) the scale passes 1.0 after 8
// frames; the 9th ends the swelling and the bubble rests at that scale.
TEST_F(BubleLife, SwellsFromItsScaleAndRests) {
    Place({4, 3});
    Frames(8);
    EXPECT_NEAR(Scale(), 1.02f, 0.005f);
    EXPECT_TRUE(b->_bublStop);
    Frames(1);
    EXPECT_FALSE(b->_bublStop);
    const float rest = Scale();
    EXPECT_NEAR(rest, 1.04f, 0.005f);
    Frames(10);
    EXPECT_EQ(Scale(), rest);
    EXPECT_TRUE(b->_visible);
}

// Washed away at 4 per second, parked in the frame after its scale drops below 0.3, ending a
// little smaller than 0.3; it keeps `clear` until it is placed again.
TEST_F(BubleLife, WashesAwayAndKeepsItsClearFlagWhileParked) {
    Place({4, 3});
    Frames(12);
    const float rest = Scale();
    b->clear = true;
    int frames = 0;
    while (obj->ActiveSelf() && frames < 100) {
        Frames(1);
        ++frames;
    }
    // Frames until the scale is below 0.3, then the one that parks.
    const float dt = 1.0f / 60.0f;
    int below = 0;
    for (float s = rest; s >= 0.3f; s -= 4 * dt) ++below;
    EXPECT_EQ(frames, below + 1);
    ExpectParked();
    EXPECT_LT(Scale(), 0.3f);
    EXPECT_GT(Scale(), 0.3f - 2 * 4 * dt);
    EXPECT_TRUE(b->clear);
    b->ChangePos();  // parking again changes nothing
    ExpectParked();
    Place({4, 3});
    EXPECT_FALSE(b->clear);
}

// Blown from straight below it flies up at 20 units a second and is parked past y = 10.
TEST_F(BubleLife, FliesAwayFromTheDryerAndParks) {
    Place({1, 2});
    Frames(20);
    b->SetHairdryer({1, 0, 0});
    EXPECT_TRUE(b->_activ);
    Frames(1);
    EXPECT_NEAR(obj->Node().Position().y, 2 + 20.0f / 60.0f, 1e-4);
    EXPECT_NEAR(obj->Node().Position().x, 1, 1e-4);
    Frames(23);  // y = 2 + 24 / 3 = 10: not yet past
    EXPECT_TRUE(obj->ActiveSelf());
    Frames(1);
    ExpectParked();
}

// The dryer moves only bubbles that sit on the hair; a shower that reaches a swelling bubble
// freezes it.
TEST_F(BubleLife, OnlyBubblesOnTheHairCanBeBlown) {
    Place({4, 3});
    Frames(12);
    b->clear = true;
    Frames(1);  // washing away: no longer on the hair
    b->SetHairdryer({4, 0, 0});
    EXPECT_FALSE(b->_activ);

    Place({4, 3});
    b->clear = true;
    const float s = Scale();
    Frames(5);
    EXPECT_EQ(Scale(), s) << "frozen: neither grows nor shrinks";
    EXPECT_TRUE(obj->ActiveSelf());
}

TEST_F(BubleLife, PlacingPicksOneOfItsPictures) {
    auto* r = obj->GetComponent<SpriteRenderer>();
    std::set<std::string> seen;
    for (int i = 0; i < 40; ++i) {
        Place({4, 3});
        seen.insert(r->sprite->Name());
    }
    EXPECT_EQ(seen,
              (std::set<std::string>{"fx/bubble_0", "fx/bubble_1", "fx/bubble_2", "fx/bubble_3"}));
}

}  // namespace
}  // namespace salon::test
