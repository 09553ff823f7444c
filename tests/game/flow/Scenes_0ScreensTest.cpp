// The shipped game scene as a child meets it: the page arrows belong to the play screen only,
// nothing hidden under the start-screen cover answers a tap, and the shelf shows no colour pot
// that colours nothing.
#include <algorithm>
#include <string>

#include "game/flow/CameraScroll.h"
#include "game/flow/Mananger.h"
#include "game/tools/Buble.h"
#include "game/tools/InstrumentController.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/UiButton.h"
#include "tests/support/RuntimeFixture.h"

namespace salon {
namespace {

class Scenes_0ScreensTest : public test::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        LoadScene("Scenes_0");
        Frames(60);  // the bootstrap, then the start-screen buttons slide in
        manager = Get<Mananger>("Systems/Mananger");
        scroll = Get<CameraScroll>("Systems/Scroll");
        tools = Get<InstrumentController>("Systems/InstrumentController");
        arrows = Find("PageArrows");
    }
    void Click(const char* button) {
        Get<UiButton>(std::string("SideButtons/") + button)->Click();
        Frames(60);
    }
    Vector2 At(const char* path) { return Find(path)->Node().Position().XY(); }
    Mananger* manager = nullptr;
    CameraScroll* scroll = nullptr;
    InstrumentController* tools = nullptr;
    GameObject* arrows = nullptr;
};

TEST_F(Scenes_0ScreensTest, PageArrowsShowOnlyOnThePlayScreen) {
    ASSERT_NE(arrows, nullptr);
    Vector2 right = At("PageArrows/RightEdge/ArrowRight");
    EXPECT_FALSE(arrows->ActiveInHierarchy()) << "start screen";
    Tap(right);
    EXPECT_EQ(scroll->index, 0) << "a tap where the arrow stands in play turns no page";

    Click("Left_1");
    EXPECT_TRUE(arrows->ActiveInHierarchy()) << "play";
    Tap(right);
    EXPECT_EQ(scroll->index, 1);

    Click("Photo");
    EXPECT_FALSE(arrows->ActiveInHierarchy()) << "photo";
    Click("Back");
    EXPECT_FALSE(arrows->ActiveInHierarchy()) << "start screen after Home";

    Click("Left_0");  // the camera character's capture keeps them away too
    EXPECT_FALSE(arrows->ActiveInHierarchy()) << "capture";
    Click("Shutter");
    EXPECT_TRUE(arrows->ActiveInHierarchy()) << "play with the camera character";
}

TEST_F(Scenes_0ScreensTest, TheStartScreenCoverTakesTheTapsMeantForTheShelfBehindIt) {
    Click("Left_1");
    Click("Back");
    ASSERT_TRUE(manager->start) << "Home keeps the manager's play flag";
    // A shelf icon between the two columns of character buttons, under the cover.
    Tap(At("Game/Table/Icons/Icon_03"));
    EXPECT_EQ(tools->idInstrument, 1000);
    Click("Left_1");
    Tap(At("Game/Table/Icons/Icon_03"));
    EXPECT_EQ(tools->idInstrument, 3) << "in play the icon answers";
}

TEST_F(Scenes_0ScreensTest, TheLastColourPageShowsOnlyPotsThatColour) {
    for (const char* off : {"Game/Table/Icons/Icon_19", "Game/Table/Icons/Icon_20"}) {
        ASSERT_NE(Find(off), nullptr) << off << ": the manager still holds every tool id";
        EXPECT_FALSE(Find(off)->ActiveSelf()) << off;
    }
    // The three pots left on page 3 stand around its middle.
    float sum = 0;
    for (const char* pot :
         {"Game/Table/Icons/Icon_16", "Game/Table/Icons/Icon_17", "Game/Table/Icons/Icon_18"})
        sum += Find(pot)->Node().LocalPosition().x;
    EXPECT_NEAR(sum / 3, 3 * 17.8f, 0.05f);
}

TEST_F(Scenes_0ScreensTest, TheChosenToolStandsAboveTheShelfThroughItsWholeBob) {
    Click("Left_1");
    const char* chosen = "Game/Table/Icons/Icon_00/Sprite";
    const char* other = "Game/Table/Icons/Icon_01/Sprite";
    const float rest = Find(other)->Node().LocalPosition().y;
    Tap(At("Game/Table/Icons/Icon_00"));
    ASSERT_EQ(tools->idInstrument, 0) << "the shampoo is chosen";
    Frames(60);
    float lowest = 100;
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        lowest = std::min(lowest, Find(chosen)->Node().LocalPosition().y);
        EXPECT_GT(Find(chosen)->Node().LocalScale().x, Find(other)->Node().LocalScale().x * 1.1f);
    }
    EXPECT_GT(lowest, rest + 0.1f) << "even at the bottom of its bob the chosen tool is raised";
    EXPECT_NEAR(Find(other)->Node().LocalPosition().y, rest, 1e-3f);
}

TEST_F(Scenes_0ScreensTest, ShampooFoamOnTheFringeHeapsUpIntoTheHair) {
    Click("Left_1");
    Tap(At("Game/Table/Icons/Icon_00"));
    ASSERT_EQ(tools->idInstrument, 0) << "the shampoo is chosen";
    // Rows across the face up to the fringe: foam goes wherever a lock is under the finger.
    for (float y = 0.6f; y <= 1.81f; y += 0.1f) {
        Drag({-1.6f, y}, {1.6f, y}, 20);
        Up();
    }
    Frames(60);  // every bubble has swelled to its full size
    // The eyebrows: 1.73 above the head's pivot (the chin), which sits 1.45 under the head node.
    const float brows =
        Find("Stage/Players/Player_1/Rig/Neck/Head")->Node().Position().y - 1.45f + 1.73f;
    int placed = 0;
    for (Buble* b : scenes::FindAll<Buble>(false)) {
        if (!b->Owner().ActiveInHierarchy()) continue;
        ++placed;
        auto* r = b->Owner().GetComponent<SpriteRenderer>();
        const float bottom = b->Node().Position().y -
                             r->sprite->Pivot().y * r->sprite->Size().y * b->Node().LossyScale().y;
        EXPECT_GT(bottom, brows) << b->Owner().Path() << " hangs over the eyebrows";
    }
    EXPECT_GT(placed, 10) << "the sweep foamed the fringe";
}

}  // namespace
}  // namespace salon
