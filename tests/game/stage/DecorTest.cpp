/*
 * Drags decoration items between their shelf slots and the character's attach point and checks
 * where each one ends up. A press and drag lifts an item, and the release either puts it on,
 * sending home the item of the same group worn before it, or returns it to its slot.
 * DecorController::StartGame clears the character, and the fixture calls it before each test.
 * Items change parents when worn, so the path that finds one depends on its state.
 */
#include "game/stage/Decor.h"

#include "game/stage/DecorController.h"
#include "platform/SpriteRenderer.h"
#include "tests/game/stage/StageFixture.h"

namespace salon::test {
namespace {

class DecorTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        LoadText(StageScene());
        Get<DecorController>("Systems/Decor")->StartGame();
        Frames(1);
    }
    // Looks under the shelf slot, so it gives null while the item is worn. Code that follows an
    // item through a change of parent has to keep the pointer.
    GameObject* Item(const std::string& n) { return Find("Table/Slot_" + n + "/" + n); }
    Vector2 Shelf(const std::string& n) { return Find("Table/Slot_" + n)->Node().Position().XY(); }
    // Drags item `n` from its shelf slot to world point `to` and lets go there.
    void DragTo(const std::string& n, Vector2 to) {
        Vector2 from = Item(n)->Node().Position().XY();
        Down(from);
        Drag(from, to, 6);
        Up();
    }
    // At rest means four things together: back under its own slot at the local origin, drawn at
    // order 20, showing the shelf sprite and no longer active. The sprite name is the same for
    // hats, glasses and beads because the test scene gives them the same art.
    bool OnShelf(const std::string& n) {
        GameObject* o = Item(n);
        if (!o) return false;
        auto* sr = o->GetComponent<SpriteRenderer>();
        return o->Node().Parent() == &Find("Table/Slot_" + n)->Node() &&
               o->Node().LocalPosition() == Vector3(0, 0, 0) && sr->sortingOrder == 20 &&
               sr->sprite && sr->sprite->Name() == "decor/hat_0_shelf" &&
               !o->GetComponent<Decor>()->_activ;
    }
    // A worn item sits at a fixed local offset of (0, 0.5), wherever inside the target area it was
    // let go.
    bool Worn(const std::string& n) {
        GameObject* o = Find("Stage/DecorPoint/" + n);
        if (!o) return false;
        auto* sr = o->GetComponent<SpriteRenderer>();
        return o->Node().LocalPosition() == Vector3(0, 0.5f, 0) && sr->sortingOrder == 95 &&
               sr->sprite->Name() == "decor/hat_0_worn" && !o->GetComponent<Decor>()->_activ;
    }
    const Vector2 kTarget{0, 1};  // the attach point, where every item's drop target is
};

TEST_F(DecorTest, DropOnTheTargetPutsTheItemOn) {
    // The drop is 0.3 and 0.4 away from the target at (0, 1), inside the limit on both axes but
    // not on the point itself, so the item has to snap into place.
    DragTo("Hat_0", {0.3f, 1.4f});
    EXPECT_TRUE(Worn("Hat_0"));
    std::string voice = Playing(Get<AudioSource>("Systems/Saund/Voice"));
    // Comparing names as strings works as a range check because the numbers are padded to two
    // digits.
    EXPECT_TRUE(voice >= "voice_03" && voice <= "voice_06") << "decoration cheer: " << voice;
}

TEST_F(DecorTest, DraggedItemFollowsTheFingerWithTheWornLook) {
    GameObject* hat = Item("Hat_1");
    Vector2 from = hat->Node().Position().XY();
    Down(from);
    EXPECT_EQ(Playing(Get<AudioSource>("Systems/Saund/Click")).substr(0, 3), "ui_");
    // There is no release in this test: order 400 and the active flag hold only while the finger
    // is down.
    Drag(from, {2, 2}, 4);
    EXPECT_NEAR(hat->Node().Position().x, 2, 1e-3f);
    EXPECT_NEAR(hat->Node().Position().y, 2, 1e-3f);
    EXPECT_EQ(hat->GetComponent<SpriteRenderer>()->sortingOrder, 400);
    EXPECT_EQ(hat->GetComponent<SpriteRenderer>()->sprite->Name(), "decor/hat_0_worn");
    EXPECT_TRUE(hat->GetComponent<Decor>()->_activ);
}

// The drop must land strictly within 1 unit of the target on both axes.
TEST_F(DecorTest, ExactlyOneUnitAwayIsAMiss) {
    struct Case {
        Vector2 offset;
        // The limit applies to each axis by itself. The offset (0.99, -0.99) is about 1.4 units
        // away in a straight line and still hits, while (1, 0) is nearer and misses.
        bool hit;
    } cases[] = {
        {{1, 0}, false},  {{-1, 0}, false},        {{0, 1}, false},
        {{0, -1}, false}, {{0.99f, -0.99f}, true},
    };
    for (const Case& c : cases) {
        // Puts the glasses back on the shelf, where Item can find them, whatever the case before
        // did.
        Get<DecorController>("Systems/Decor")->StartGame();
        GameObject* g = Item("Glasses_0");
        Vector2 from = g->Node().Position().XY();
        Down(from);
        Drag(from, kTarget, 3);
        // Where the drag left it, in the slot's coordinates: the target plus the offset.
        Vector2 target = FieldOf<Vector2>(g->GetComponent<Decor>(), "_chakPoint");
        // Writing the position directly sets the offset without going through pointer coordinates,
        // where rounding could push a case of exactly 1 to the other side of the limit.
        g->Node().SetLocalPosition(target + c.offset);
        Up();
        EXPECT_EQ(Worn("Glasses_0"), c.hit) << c.offset.x << ", " << c.offset.y;
        EXPECT_EQ(OnShelf("Glasses_0"), !c.hit) << c.offset.x << ", " << c.offset.y;
    }
}

TEST_F(DecorTest, OneItemPerGroupIsWorn) {
    DragTo("Hat_0", kTarget);
    DragTo("Glasses_1", kTarget);
    DragTo("Bead_0", kTarget);
    // The second hat replaces the first, while the glasses and the bead, being in other groups,
    // stay on.
    DragTo("Hat_1", kTarget);
    EXPECT_TRUE(Worn("Hat_1"));
    EXPECT_TRUE(OnShelf("Hat_0")) << "the first hat goes back to its slot";
    EXPECT_TRUE(Worn("Glasses_1"));
    EXPECT_TRUE(Worn("Bead_0"));
}

TEST_F(DecorTest, DraggingAWornItemAwayTakesItOff) {
    DragTo("Bead_1", kTarget);
    ASSERT_TRUE(Worn("Bead_1"));
    // The pointer is taken while the bead is worn, since this path stops matching as soon as the
    // drag moves it back under its slot.
    GameObject* bead = Find("Stage/DecorPoint/Bead_1");
    Vector2 from = bead->Node().Position().XY();
    Down(from);
    Drag(from, {6, 3}, 2);
    // It leaves the character at once, then goes home on the release far away.
    EXPECT_EQ(bead->Node().Parent(), &Find("Table/Slot_Bead_1")->Node());
    Up();
    EXPECT_TRUE(OnShelf("Bead_1"));
    EXPECT_TRUE(OnShelf("Bead_0"));
}

TEST_F(DecorTest, PressAndReleaseWithoutDragOnlySounds) {
    AudioSource* click = Get<AudioSource>("Systems/Saund/Click");
    Tap(Shelf("Hat_0"));
    EXPECT_TRUE(OnShelf("Hat_0"));
    std::string s = Playing(click);
    EXPECT_TRUE(s >= "ui_08" && s <= "ui_12") << s;
    // The release of a press elsewhere does not drop a resting item either.
    Tap({7, 4});
    EXPECT_TRUE(OnShelf("Hat_0"));
}

TEST_F(DecorTest, ResetSendsEverythingBackToTheShelf) {
    DragTo("Hat_0", kTarget);
    DragTo("Glasses_0", kTarget);
    DragTo("Bead_1", kTarget);
    Get<DecorController>("Systems/Decor")->StartGame();
    for (const char* n : {"Hat_0", "Hat_1", "Glasses_0", "Glasses_1", "Bead_0", "Bead_1"})
        EXPECT_TRUE(OnShelf(n)) << n;
}

TEST_F(DecorTest, UnknownGroupsAndIdsAreIgnored) {
    DragTo("Hat_0", kTarget);
    auto* dc = Get<DecorController>("Systems/Decor");
    dc->ReloadedAll(3, 0);
    dc->ReloadedAll(-1, 0);
    EXPECT_TRUE(Worn("Hat_0"));
    // A known group with an unknown id still takes off what the group wears, here Hat_0, and puts
    // nothing on in its place. The two calls above name unknown groups and leave the hat alone.
    dc->ReloadedAll(1, 7);
    EXPECT_TRUE(OnShelf("Hat_0"));
    EXPECT_TRUE(OnShelf("Hat_1"));
}

}  // namespace
}  // namespace salon::test
