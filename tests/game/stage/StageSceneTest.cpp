// Checks of the shipped game scene's stage content: the shelf icons, the decorations, the
// animators the code plays by name and the camera character's picture.
#include <filesystem>
#include <string>

#include "game/flow/C_Button.h"
#include "game/flow/CameraScroll.h"
#include "game/flow/Mananger.h"
#include "game/hair/Hair.h"
#include "game/stage/Decor.h"
#include "game/stage/DecorController.h"
#include "game/tools/BarberProps.h"
#include "game/tools/Instrument.h"
#include "platform/Animator.h"
#include "platform/Collider2D.h"
#include "platform/SpriteRenderer.h"
#include "platform/UiImage.h"
#include "tests/game/stage/StageFixture.h"

namespace salon::test {
namespace {

class StageSceneTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        if (!std::filesystem::exists(std::filesystem::path(SALON_SOURCE_DIR) /
                                     "assets/scenes/Scenes_0.json"))
            GTEST_SKIP() << "the game scene Scenes_0 is not assembled yet";
        LoadScene("Scenes_0");
    }
};

TEST_F(StageSceneTest, ShelfIconsAreInToolIdOrderAndBob) {
    const EnumInfo* tools = EnumReflection<BarberProps>::Info();
    for (int id = 0; id < kBarberPropsCount; ++id) {
        char path[64];
        snprintf(path, sizeof path, "Game/Table/Icons/Icon_%02d", id);
        GameObject* icon = Find(path);
        ASSERT_NE(icon, nullptr) << path;
        ASSERT_NE(icon->GetComponent<C_Button>(), nullptr) << path;
        EXPECT_EQ(icon->GetComponent<C_Button>()->nameButton, tools->NameOf(id)) << path;
        auto& pos =
            FieldOf<std::vector<Vector2>>(icon->GetComponent<Instrument>(), "_posInstrument");
        ASSERT_EQ(pos.size(), 3u);
        EXPECT_NEAR(pos[1].y - pos[0].y, 0.5f, 0.1f) << path << ": raised above rest";
        EXPECT_GT(pos[1].y - pos[2].y, 0.46f) << path << ": the low point keeps it bobbing";
        // Page id / 6.. : every icon sits in the shelf band of its page.
        Vector3 p = icon->Node().LocalPosition();
        EXPECT_LT(p.y + pos[1].y + 0.65f, -2) << path << ": raised icon stays below the work area";
    }
}

TEST_F(StageSceneTest, DecorationsAreListedWhereTheyPointAndReachTheirTargets) {
    auto* dc = scenes::FindFirst<DecorController>();
    ASSERT_NE(dc, nullptr);
    const char* groups[3] = {"_buses", "_hats", "_glases"};
    int items = 0;
    for (int g = 0; g < 3; ++g) {
        auto& list = FieldOf<std::vector<Decor*>>(dc, groups[g]);
        EXPECT_GE(list.size(), 3u) << groups[g];
        for (size_t k = 0; k < list.size(); ++k) {
            Decor* d = list[k];
            EXPECT_EQ(d->idAll, g);
            EXPECT_EQ(d->id, static_cast<int32_t>(k));
            GameObject* slot = FieldOf<GameObject*>(d, "_startPoint");
            // The target, seen on screen while the slot's page shows, is in the work area.
            float page = std::round(slot->Node().LocalPosition().x / 17.8f);
            EXPECT_GE(page, 4) << d->Owner().Path();
            Vector2 target = FieldOf<Vector2>(d, "_chakPoint") +
                             Vector2{slot->Node().LocalPosition().x - 17.8f * page,
                                     slot->Node().LocalPosition().y};
            EXPECT_GT(target.y, -2) << d->Owner().Path();
            EXPECT_LT(std::fabs(target.x), 2) << d->Owner().Path();
            ++items;
        }
    }
    EXPECT_GE(items, 9);
}

TEST_F(StageSceneTest, AnimatorsHaveTheStatesTheCodePlays) {
    for (int id = 1; id <= 5; ++id) {
        auto* a = Get<Animator>("Stage/Players/Player_" + std::to_string(id));
        ASSERT_NE(a, nullptr);
        for (const char* s : {"FaseScrollLeft", "FaseScrollRight", "Photo", "Soaping", "Soaping_1",
                              "Soaping_2", "Towel_1", "Towel_2", "Towel_3", "Decoration_1",
                              "Decoration_2", "ToolSelection", "ToolSelection_2"})
            EXPECT_TRUE(a->HasState(s)) << "character " << id << ": " << s;
    }
    for (const char* bg : {"Stage/PhotoBg_0", "Stage/PhotoBg_1"})
        for (const char* s : {"Photo", "Photo_1"})
            EXPECT_TRUE(Get<Animator>(bg)->HasState(s)) << bg << ": " << s;
    for (const char* s : {"ScrollLeft", "ScrollRight"})
        EXPECT_TRUE(Get<Animator>("Game")->HasState(s)) << s;
}

// Through the real flow: play with character 3, turn to the hat page, put a hat on and see it sit
// on the head; Home sends it back to the shelf.
TEST_F(StageSceneTest, AHatDraggedOnTheHeadIsWornThere) {
    Frames(2);  // the bootstrap runs on the first frame
    auto* manager = scenes::FindFirst<Mananger>();
    auto* scroll = scenes::FindFirst<CameraScroll>();
    ASSERT_TRUE(manager && scroll);
    manager->StartPlayGame(3);
    Frames(10);
    for (int page = 0; page < 5; ++page) {  // swipes along the bottom band, right to left
        Drag({3, -4.6f}, {-3, -4.6f}, 8);
        Up();
        Frames(90);
    }
    ASSERT_EQ(scroll->index, 5);
    GameObject* hat = Find("Game/Table/Decor/Slot_Hat_1/Hat_1");
    ASSERT_NE(hat, nullptr);
    Vector2 from = hat->Node().Position().XY();
    EXPECT_NEAR(from.x, 0, 0.05f) << "the middle hat of page 5 is in the middle of the screen";
    Collider2D* under = physics2d::PointQuery(from);
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->Owner().Path(), hat->Path()) << "the hat takes the press";
    Down(from);
    Drag(from, {0.2f, 2.5f}, 12);
    Up();
    GameObject* top = Find("Stage/Players/Player_3/Rig/Neck/Head/DecorPoint/Top");
    ASSERT_NE(top, nullptr) << "the decoration anchor follows the chosen head";
    EXPECT_EQ(hat->Node().Parent(), &top->Node());
    EXPECT_NEAR(hat->Node().Position().y, 2.05f, 0.3f) << "on top of the head";
    manager->HomeButton();
    Frames(2);
    EXPECT_EQ(hat->Node().Parent()->Owner().Name(), "Slot_Hat_1");
}

TEST_F(StageSceneTest, TheCameraPictureIsASoftOvalOverTheDrawnFaceAndUnderTheHair) {
    Frames(1);  // the bootstrap lays the hair out
    const std::string head = "Stage/Players/Player_0/Rig/Neck/Head/";
    auto* picture = Get<UiImage>(head + "CameraEnd/Picture");
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->ovalMask) << "a soft face shape, not a rectangle";
    EXPECT_GT(picture->maskSoftness, 0.05f);
    // Over everything drawn on the face (so the drawn eyes and mouth are hidden where the
    // picture shows, in play and under the framing frame), under every front strand and under
    // the framing frame itself.
    for (const char* face : {"Face", "Eyes", "Frame"})
        EXPECT_GT(picture->sortingOrder, Get<SpriteRenderer>(head + face)->sortingOrder) << face;
    int lowestFront = 1000;
    for (Transform* t : Find("HairRoot")->Node().Children()) {
        const int layer = t->Owner().GetComponent<Hair>()->layer;
        if (layer > 0) lowestFront = std::min(lowestFront, layer);
    }
    ASSERT_LT(lowestFront, 1000) << "the layout gives the front strands their layers";
    EXPECT_LT(picture->sortingOrder, lowestFront);
    EXPECT_LT(picture->sortingOrder,
              Get<SpriteRenderer>("Stage/Players/Player_0/CameraFrame/Mask")->sortingOrder);
}

}  // namespace
}  // namespace salon::test
