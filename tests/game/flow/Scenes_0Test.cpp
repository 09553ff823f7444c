// The shipped game scene: it boots into the start screen, its buttons reach their places inside
// the cameras that draw them, and the play layers never show through the button camera.
#include <string>

#include "game/flow/C_ButtonMoving.h"
#include "game/flow/CameraScroll.h"
#include "game/flow/Mananger.h"
#include "game/tools/InstrumentController.h"
#include "platform/Assets.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/UiButton.h"
#include "tests/support/RuntimeFixture.h"

namespace salon {
namespace {

// Each test begins one frame after Scenes_0 is loaded, with the manager and scroller looked up in
// that scene. SetUp runs the base fixture first, as LoadScene and Get work on the runtime it
// prepares.
class Scenes_0Test : public test::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        LoadScene("Scenes_0");
        Frames(1);
        manager = Get<Mananger>("Systems/Mananger");
        scroll = Get<CameraScroll>("Systems/Scroll");
    }
    // The world rectangle of a sprite without rotation.
    static void Bounds(const SpriteRenderer& r, Vector2* lo, Vector2* hi) {
        // The node's position is where the sprite's pivot sits, so the lower corner lies the
        // pivot's share of the size below it. A 2 by 1 sprite with a centred pivot at (5, 0) gives
        // (4, -0.5) to (6, 0.5). The absolute scale keeps lo below hi for a mirrored sprite.
        Vector3 p = r.Node().Position();
        Vector3 s = r.Node().LossyScale();
        Vector2 size{r.sprite->Size().x * std::abs(s.x), r.sprite->Size().y * std::abs(s.y)};
        Vector2 pivot = r.sprite->Pivot();
        *lo = {p.x - size.x * pivot.x, p.y - size.y * pivot.y};
        *hi = *lo + size;
    }
    // Shared edges count as inside here but not as an overlap in Overlap, so a sprite ending at x
    // = 5 does not show in a view starting at x = 5.
    static bool Inside(Vector2 lo, Vector2 hi, Vector2 vlo, Vector2 vhi) {
        return lo.x >= vlo.x && lo.y >= vlo.y && hi.x <= vhi.x && hi.y <= vhi.y;
    }
    static bool Overlap(Vector2 lo, Vector2 hi, Vector2 vlo, Vector2 vhi) {
        return lo.x < vhi.x && hi.x > vlo.x && lo.y < vhi.y && hi.y > vlo.y;
    }
    void View(const char* camera, Vector2* lo, Vector2* hi) {
        Get<Camera>(camera)->ViewBounds(lo, hi);
    }
    Mananger* manager = nullptr;
    CameraScroll* scroll = nullptr;
};

TEST_F(Scenes_0Test, BootsIntoTheStartScreenWithEveryButtonOnItsCamera) {
    EXPECT_FALSE(manager->start);
    EXPECT_EQ(Get<InstrumentController>("Systems/InstrumentController")->idInstrument, 1000);
    Frames(60);
    // The buttons slide in during the 60 frames. Measured earlier they could still be outside
    // their cameras, so the test stops here unless both sides have arrived.
    ASSERT_EQ(C_ButtonMoving::m_isVisible, 2u);
    Vector2 lo, hi, vlo, vhi;
    View("LeftButtonCamera", &vlo, &vhi);
    for (const char* b : {"Quit", "Left_0", "Left_1", "Left_2"}) {
        Bounds(*Get<SpriteRenderer>(std::string("SideButtons/") + b), &lo, &hi);
        EXPECT_TRUE(Inside(lo, hi, vlo, vhi)) << b;
    }
    View("RightButtonCamera", &vlo, &vhi);
    for (const char* b : {"Rate", "Right_0", "Right_1", "Right_2"}) {
        Bounds(*Get<SpriteRenderer>(std::string("SideButtons/") + b), &lo, &hi);
        EXPECT_TRUE(Inside(lo, hi, vlo, vhi)) << b;
    }
    // The page arrows stand at the screen edges, inside the main camera's view.
    View("Main Camera", &vlo, &vhi);
    Bounds(*Get<SpriteRenderer>("PageArrows/RightEdge/ArrowRight"), &lo, &hi);
    EXPECT_TRUE(Inside(lo, hi, vlo, vhi));
    // Together with Inside this pins the arrow's right edge to the last 1.5 units of the view:
    // with the view ending at 10, it must lie above 8.5 and at most at 10.
    EXPECT_GT(hi.x, vhi.x - 1.5f);
}

TEST_F(Scenes_0Test, CharacterButtonsAreBoundToThePanel) {
    Frames(60);
    // Click goes through the handler bound in the scene data, so a wrong binding fails here even
    // when the panel's own method works.
    Get<UiButton>("SideButtons/Left_1")->Click();
    EXPECT_TRUE(manager->start);
    EXPECT_TRUE(Find("Stage/Players/Player_1")->ActiveSelf());
    Frames(60);
    Vector2 lo, hi, vlo, vhi;
    for (auto [b, camera] :
         {std::pair{"Back", "LeftButtonCamera"}, {"Photo", "RightButtonCamera"}}) {
        View(camera, &vlo, &vhi);
        Bounds(*Get<SpriteRenderer>(std::string("SideButtons/") + b), &lo, &hi);
        EXPECT_TRUE(Inside(lo, hi, vlo, vhi)) << b;
    }
    // The camera character's shutter rises into the shutter camera's view.
    Get<UiButton>("SideButtons/Back")->Click();
    Frames(60);
    // Left_0 starts the camera character, whose shutter needs the next 60 frames to rise before it
    // is measured.
    Get<UiButton>("SideButtons/Left_0")->Click();
    Frames(60);
    View("ShutterCamera", &vlo, &vhi);
    Bounds(*Get<SpriteRenderer>("SideButtons/Shutter"), &lo, &hi);
    EXPECT_TRUE(Overlap(lo, hi, vlo, vhi));
    // The shutter need not fit its view whole; only its lower edge is held, to at most 0.2 below
    // the view. With the view's bottom at 0, an edge at -0.1 passes and one at -0.3 fails.
    EXPECT_GT(lo.y, vlo.y - 0.2f);
}

TEST_F(Scenes_0Test, PlayLayersNeverShowThroughTheSideButtonCameras) {
    manager->StartPlayGame(2);
    for (int page = 0; page < 7; ++page) {
        Frames(120);  // glide there
        for (const char* camera : {"LeftButtonCamera", "RightButtonCamera", "ShutterCamera"}) {
            Vector2 vlo, vhi, lo, hi;
            View(camera, &vlo, &vhi);
            for (SpriteRenderer* r : scenes::FindAll<SpriteRenderer>(false)) {
                // Bounds dereferences the sprite, so a renderer without one must be skipped before
                // the call.
                if (!r->sprite || !r->IsActiveAndEnabled()) continue;
                // rfind with position 0 can match only at the start of the path, which makes it a
                // prefix test. The side buttons are what these cameras are there to draw, so they
                // are left out.
                if (r->Owner().Path().rfind("SideButtons/", 0) == 0) continue;
                Bounds(*r, &lo, &hi);
                EXPECT_FALSE(Overlap(lo, hi, vlo, vhi))
                    << r->Owner().Path() << " shows through " << camera << " on page " << page;
            }
        }
        // The page turns after its checks, so page 0 is checked first; the turn after page 6 is
        // followed by no check.
        scroll->TipDown("ScrollRight");
    }
}

}  // namespace
}  // namespace salon
