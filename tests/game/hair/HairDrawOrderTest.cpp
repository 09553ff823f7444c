// The draw-order bands of the shipped game scene hold wherever the finger goes: front strands
// between the face and the worn decorations, back strands between the head and the body, chair
// and room, under the dryer, the comb and the towel, during a stroke and after the release, on a
// 16:9 screen and on a wide phone.
#include <algorithm>
#include <climits>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "game/flow/Mananger.h"
#include "game/hair/Hair.h"
#include "game/stage/Decor.h"
#include "game/tools/BarberProps.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/UiButton.h"
#include "platform/UiImage.h"
#include "tests/support/RuntimeFixture.h"

namespace salon::test {
namespace {

struct Screen {
    int width, height;
};

// The sorting orders of the sprites below `object`, itself included. The hair and the decoration
// points hang under the head in play; they are not the head's own sprites.
void OrdersUnder(GameObject& object, std::vector<int32_t>* out) {
    if (object.Name() == "HairRoot" || object.Name() == "DecorPoint") return;
    for (auto& c : object.Components()) {
        if (auto* s = dynamic_cast<SpriteRenderer*>(c.get())) out->push_back(s->sortingOrder);
        if (auto* u = dynamic_cast<UiImage*>(c.get())) out->push_back(u->sortingOrder);
    }
    for (Transform* child : object.Node().Children()) OrdersUnder(child->Owner(), out);
}

class HairDrawOrderTest : public RuntimeFixture, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        config.width = GetParam().width;
        config.height = GetParam().height;
        RuntimeFixture::SetUp();
        if (!std::filesystem::exists(std::filesystem::path(SALON_SOURCE_DIR) /
                                     "assets/scenes/Scenes_0.json"))
            GTEST_SKIP() << "the game scene Scenes_0 is not assembled yet";
        LoadScene("Scenes_0");
        Frames(60);
    }

    // Starts play with `character` and reads the bands from the scene as it stands.
    void Play(int character, const char* button) {
        Get<UiButton>(std::string("SideButtons/") + button)->Click();
        Frames(60);
        const std::string player = "Stage/Players/Player_" + std::to_string(character);
        std::vector<int32_t> head, below;
        OrdersUnder(*Find(player + "/Rig/Neck/Head"), &head);
        OrdersUnder(*Find(player + "/Rig/Body"), &below);
        OrdersUnder(*Find("Stage/Chair"), &below);
        OrdersUnder(*Find("Game/Fon"), &below);
        faceTop = *std::max_element(head.begin(), head.end());
        headBottom = *std::min_element(head.begin(), head.end());
        floorTop = *std::max_element(below.begin(), below.end());
        decorBottom = INT_MAX;
        for (Decor* d : scenes::FindAll<Decor>(true))
            decorBottom = std::min(decorBottom, d->layerSpriteActiv);
        strands.clear();
        for (Hair* h : scenes::FindAll<Hair>(true)) {
            ASSERT_NE(h->layer, 0) << h->Owner().Path() << ": a strand is front or back, never 0";
            strands.push_back({h,
                               h->Owner().Node().Child(0)->Owner().GetComponent<SpriteRenderer>(),
                               h->layer > 0});
        }
        ASSERT_EQ(strands.size(), 49u);
        ASSERT_LT(floorTop, headBottom);
        ASSERT_LT(faceTop, decorBottom);
    }

    // Every strand in its band; `where` says which finger position broke it.
    void CheckBands(const std::string& where) {
        for (const StrandView& s : strands) {
            int32_t order = s.renderer->sortingOrder;
            if (s.front) {
                ASSERT_GT(order, faceTop)
                    << where << ": " << s.hair->Owner().Name() << " (front) went behind the face";
                ASSERT_LT(order, decorBottom) << where << ": " << s.hair->Owner().Name()
                                              << " (front) drew over a worn decoration";
            } else {
                ASSERT_LT(order, headBottom) << where << ": " << s.hair->Owner().Name()
                                             << " (back) came in front of the head";
                ASSERT_GT(order, floorTop) << where << ": " << s.hair->Owner().Name()
                                           << " (back) dropped behind the body, chair or room";
            }
        }
    }

    // The work area on this screen: every point of the main camera's view above y = -2, on a
    // grid that includes the corners.
    std::vector<Vector2> WorkArea() {
        Vector2 lo, hi;
        Camera::Main()->ViewBounds(&lo, &hi);
        lo.y = -1.99f;
        std::vector<Vector2> points;
        const int nx = 12, ny = 6;
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i)
                points.push_back({lo.x + (hi.x - lo.x) * i / nx, lo.y + (hi.y - lo.y) * j / ny});
        return points;
    }
    static std::string At(const char* tool, Vector2 p) {
        std::ostringstream s;
        s << tool << " at (" << p.x << ", " << p.y << ")";
        return s.str();
    }
    Vector2 HairCentre() {
        Vector2 sum{0, 0};
        for (const StrandView& s : strands) sum = sum + s.hair->Owner().Node().Position().XY();
        return sum * (1.0f / static_cast<float>(strands.size()));
    }
    void Choose(BarberProps tool) {
        Get<Mananger>("Systems/Mananger")->SelectionInstrument(static_cast<int32_t>(tool));
        Frames(1);
    }

    // The dryer held over the whole work area in one long press, then released.
    void SweepDryer() {
        Choose(BarberProps::Hairdryer);
        std::vector<Vector2> grid = WorkArea();
        Down(grid[0]);
        for (Vector2 p : grid) {
            Hold(p, 3);
            ASSERT_NO_FATAL_FAILURE(CheckBands(At("dryer", p)));
        }
        Up();
        Frames(2);
        ASSERT_NO_FATAL_FAILURE(CheckBands("after the dryer"));
    }
    // Strokes from the middle of the hair out to every point of the work area.
    void SweepStrokes(BarberProps tool, const char* name) {
        Choose(tool);
        const Vector2 centre = HairCentre();
        for (Vector2 p : WorkArea()) {
            Down(centre);
            Drag(centre, p, 6);
            Hold(p, 2);
            ASSERT_NO_FATAL_FAILURE(CheckBands(At(name, p)));
            Up();
            Frames(1);
            ASSERT_NO_FATAL_FAILURE(CheckBands(At(name, p) + ", released"));
        }
    }

    struct StrandView {
        Hair* hair;
        SpriteRenderer* renderer;
        bool front;
    };
    std::vector<StrandView> strands;
    int32_t faceTop = 0, headBottom = 0, floorTop = 0, decorBottom = 0;
};

// The dryer before the first comb stroke was the worst case: the comb then ranked no strand.
TEST_P(HairDrawOrderTest, DryerFirstThenCombAndTowel) {
    ASSERT_NO_FATAL_FAILURE(Play(1, "Left_1"));
    ASSERT_NO_FATAL_FAILURE(SweepDryer());
    ASSERT_NO_FATAL_FAILURE(SweepStrokes(BarberProps::Comb, "comb"));
    ASSERT_NO_FATAL_FAILURE(SweepStrokes(BarberProps::Towel, "towel"));
    ASSERT_NO_FATAL_FAILURE(SweepDryer());
}

TEST_P(HairDrawOrderTest, CombFirstThenDryer) {
    ASSERT_NO_FATAL_FAILURE(Play(1, "Left_1"));
    ASSERT_NO_FATAL_FAILURE(SweepStrokes(BarberProps::Comb, "comb"));
    ASSERT_NO_FATAL_FAILURE(SweepDryer());
    ASSERT_NO_FATAL_FAILURE(SweepStrokes(BarberProps::Comb, "comb after the dryer"));
}

// The camera character has more on its face (the picture and its frame).
TEST_P(HairDrawOrderTest, CameraCharacter) {
    ASSERT_NO_FATAL_FAILURE(Play(0, "Left_0"));
    Get<UiButton>("SideButtons/Shutter")->Click();
    Frames(60);
    ASSERT_NO_FATAL_FAILURE(SweepDryer());
    ASSERT_NO_FATAL_FAILURE(SweepStrokes(BarberProps::Comb, "comb"));
}

INSTANTIATE_TEST_SUITE_P(Screens, HairDrawOrderTest,
                         ::testing::Values(Screen{1920, 1080}, Screen{2400, 1080},
                                           Screen{2520, 1080}, Screen{2048, 1536}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace salon::test
