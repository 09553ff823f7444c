// Every screen of the shipped game on every screen shape from 4:3 to 21:9: each pressable object
// (sprite button, bound UI button, draggable decoration) lies fully on the screen, inside the
// camera that draws it, and a tap at the centre of each visible picture reaches that picture's own
// button. The screens are the ones a child meets: the splash, the menu with its two panels, the
// start screen, the camera character's framing, play on each of the seven pages, and the photo.
#include <algorithm>
#include <string>
#include <vector>

#include "app/DesktopHost.h"
#include "game/flow/C_Button.h"
#include "game/stage/Decor.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/UiButton.h"
#include "platform/runtime/World.h"
#include "tests/support/RuntimeFixture.h"

namespace salon {
namespace {

struct ScreenSize {
    int w, h;
};

class ScreenShapes : public test::RuntimeFixture, public ::testing::WithParamInterface<ScreenSize> {
protected:
    ScreenShapes() {
        config.width = GetParam().w;
        config.height = GetParam().h;
    }
    void SetUp() override {
        RuntimeFixture::SetUp();
        DesktopHostOptions options;
        options.autoAnswer = true;  // the info buttons and the advert icons come with the channel
        host::SetBackend(std::make_unique<DesktopHost>(options));
    }
    void TearDown() override {
        host::Shutdown();
        RuntimeFixture::TearDown();
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    void Press(const char* name) {
        std::string why;
        ASSERT_TRUE(Click(name, &why)) << why;
        Seconds(1.5f);
    }

    // The world rectangle of a collider or a sprite without rotation.
    static void Rect(const Transform& t, Vector2 size, Vector2 centre, Vector2* lo, Vector2* hi) {
        Vector3 s = t.LossyScale();
        Vector2 half{size.x * std::abs(s.x) * 0.5f, size.y * std::abs(s.y) * 0.5f};
        Vector3 c = t.TransformPoint({centre.x, centre.y, 0});
        *lo = {c.x - half.x, c.y - half.y};
        *hi = {c.x + half.x, c.y + half.y};
    }
    static const SpriteRenderer* PictureOf(const GameObject& o) {
        if (auto* r = o.GetComponent<SpriteRenderer>(); r && r->IsActiveAndEnabled()) return r;
        const SpriteRenderer* best = nullptr;
        for (const Transform* c : o.Node().Children()) {
            auto* r = c->Owner().GetComponent<SpriteRenderer>();
            if (r && r->sprite && r->IsActiveAndEnabled() &&
                (!best || r->sortingOrder > best->sortingOrder))
                best = r;
        }
        return best;
    }
    // The topmost camera whose view reaches the rectangle: the one that draws it; none for an
    // object wholly off screen (a button slid out, the icons of another page).
    static Camera* CameraOf(Vector2 lo, Vector2 hi) {
        Camera* best = nullptr;
        for (Camera* c : World::Get().cameras) {
            if (!c->IsActiveAndEnabled()) continue;
            Vector2 vlo, vhi;
            c->ViewBounds(&vlo, &vhi);
            if (hi.x <= vlo.x || lo.x >= vhi.x || hi.y <= vlo.y || lo.y >= vhi.y) continue;
            if (!best || c->depth > best->depth) best = c;
        }
        return best;
    }

    // The sprite a finger sees at a screen point: cameras drawn later cover earlier ones, and in a
    // camera the highest sorting order is in front (pictures taken as their rectangles).
    static const SpriteRenderer* TopPictureAt(Vector2 screen) {
        std::vector<Camera*> cams;
        for (Camera* c : World::Get().cameras)
            if (c->IsActiveAndEnabled() && c->PixelRect().Contains(screen)) cams.push_back(c);
        std::stable_sort(cams.begin(), cams.end(),
                         [](Camera* a, Camera* b) { return a->depth > b->depth; });
        for (Camera* cam : cams) {
            Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
            const SpriteRenderer* top = nullptr;
            for (SpriteRenderer* r : scenes::FindAll<SpriteRenderer>(false)) {
                if (!r->sprite || !r->IsActiveAndEnabled() || r->color.a <= 0) continue;
                Vector2 size = r->sprite->Size(), pivot = r->sprite->Pivot(), lo, hi;
                Rect(r->Node(), size, {(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y}, &lo,
                     &hi);
                if (r->mirrorPastEdges) {
                    lo.x -= hi.x - lo.x;
                    hi.x += (hi.x - lo.x) / 2;
                }
                if (w.x < lo.x || w.x > hi.x || w.y < lo.y || w.y > hi.y) continue;
                if (!top || r->sortingOrder >= top->sortingOrder) top = r;
            }
            if (top) return top;
        }
        return nullptr;
    }
    static bool IsWithin(const GameObject& child, const GameObject& parent) {
        for (const Transform* t = &child.Node(); t; t = t->Parent())
            if (&t->Owner() == &parent) return true;
        return false;
    }

    // Checks the screen; `expected` names the buttons the child must find on it.
    void CheckScreen(const std::string& screen, std::vector<std::string> expected) {
        const float sw = static_cast<float>(GetParam().w), sh = static_cast<float>(GetParam().h);
        int pressables = 0;
        for (BoxCollider2D* box : scenes::FindAll<BoxCollider2D>(false)) {
            if (!box->IsActiveAndEnabled()) continue;
            GameObject& o = box->Owner();
            if (!o.GetComponent<C_Button>() && !o.GetComponent<UiButton>() &&
                !o.GetComponent<Decor>())
                continue;
            const std::string where = screen + ": " + o.Path();
            Vector2 lo, hi;
            Rect(o.Node(), box->size, box->offset, &lo, &hi);
            Camera* cam = CameraOf(lo, hi);
            if (!cam) continue;
            Vector2 vlo, vhi;
            cam->ViewBounds(&vlo, &vhi);
            // A dim backdrop that takes every tap around a panel covers the whole view.
            if (lo.x <= vlo.x && lo.y <= vlo.y && hi.x >= vhi.x && hi.y >= vhi.y) continue;
            ++pressables;
            std::erase(expected, o.Name());
            const Camera::ScreenRect view = cam->PixelRect();
            Vector3 a = cam->WorldToScreenPoint({lo.x, lo.y, 0});
            Vector3 b = cam->WorldToScreenPoint({hi.x, hi.y, 0});
            const float slack = 0.5f;  // pixels
            EXPECT_TRUE(a.x >= -slack && a.y >= -slack && b.x <= sw + slack && b.y <= sh + slack &&
                        a.x >= view.x - slack && b.x <= view.x + view.w + slack &&
                        a.y >= view.y - slack && b.y <= view.y + view.h + slack)
                << where << " is not fully on screen: [" << a.x << ", " << a.y << "] to [" << b.x
                << ", " << b.y << "]";

            const SpriteRenderer* picture = PictureOf(o);
            if (!picture) continue;
            Vector2 size = picture->sprite->Size(), pivot = picture->sprite->Pivot();
            Vector2 centre{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y};
            Rect(picture->Node(), size, centre, &lo, &hi);
            Vector3 tap = cam->WorldToScreenPoint({(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, 0});
            // Only a picture the finger sees there counts: one under a panel or a cover is not.
            const SpriteRenderer* seen = TopPictureAt({tap.x, tap.y});
            if (!seen || !IsWithin(seen->Owner(), o)) continue;
            Collider2D* hit = World::Get().PressTarget({tap.x, tap.y});
            ++pressesChecked;
            EXPECT_TRUE(hit && &hit->Owner() == &o)
                << where << ": a tap on its picture reaches "
                << (hit ? hit->Owner().Path() : std::string("nothing"));
        }
        EXPECT_GT(pressables, 0) << screen << ": nothing to press";
        for (const std::string& missing : expected)
            ADD_FAILURE() << screen << ": " << missing << " is not on screen";
    }
    int pressesChecked = 0;
};

TEST_P(ScreenShapes, EveryButtonIsOnScreenAndAnswersATapOnItsPicture) {
    LoadScene("Splash");
    Seconds(3.2f);
    ASSERT_EQ(scenes::ActiveName(), "Menu");
    Seconds(1.5f);  // the info buttons and the advert icons are in
    CheckScreen("menu", {"QuitButton", "PlayButton", "PolicyButton", "MoreButton", "LogoutButton"});
    Press("QuitButton");
    CheckScreen("exit panel", {"Yes", "No"});
    Press("No");
    Press("LogoutButton");
    CheckScreen("parent's gate", {"Close"});
    Vector3 spot = Find("ParentGate/Spot")->Node().Position();
    Hold({spot.x, spot.y}, 150);
    Up();
    Seconds(1);
    CheckScreen("logout panel", {"Yes", "No"});
    Press("No");

    Press("PlayButton");
    ASSERT_EQ(scenes::ActiveName(), "Scenes_0");
    const std::vector<std::string> startButtons = {"Quit",   "Rate",    "Left_0",  "Left_1",
                                                   "Left_2", "Right_0", "Right_1", "Right_2"};
    CheckScreen("start screen", startButtons);
    Press("Left_0");
    CheckScreen("framing", {"Shutter"});
    Press("Shutter");
    // The icons and decorations of each page, by the command or object names they carry.
    const std::vector<std::vector<std::string>> pages = {
        {"Icon_00", "Icon_01", "Icon_02", "Icon_03", "Icon_04", "Icon_05"},
        {"Icon_06", "Icon_07", "Icon_08", "Icon_09", "Icon_10"},
        {"Icon_11", "Icon_12", "Icon_13", "Icon_14", "Icon_15"},
        {"Icon_16", "Icon_17", "Icon_18"},
        {"Beads_0", "Beads_1", "Beads_2"},
        {"Hat_0", "Hat_1", "Hat_2"},
        {"Glasses_0", "Glasses_1", "Glasses_2"}};
    for (int page = 0; page < 7; ++page) {
        std::vector<std::string> expected = pages[page];
        expected.insert(expected.end(), {"Back", "Photo"});
        if (page > 0) expected.push_back("ArrowLeft");
        if (page < 6) expected.push_back("ArrowRight");
        CheckScreen("play, page " + std::to_string(page), expected);
        if (page < 6) Press("ArrowRight");
    }
    Press("Photo");
    CheckScreen("photo", {"Back", "Photo"});
    Press("Back");
    // The rate button leaves with the first game and is not shown again on the start screen.
    CheckScreen("start screen after Home",
                {"Quit", "Left_0", "Left_1", "Left_2", "Right_0", "Right_1", "Right_2"});
    RecordProperty("pressesChecked", pressesChecked);
}

INSTANTIATE_TEST_SUITE_P(FourThreeToTwentyOneNine, ScreenShapes,
                         ::testing::Values(ScreenSize{2048, 1536}, ScreenSize{1440, 1080},
                                           ScreenSize{1920, 1080}, ScreenSize{2400, 1080},
                                           ScreenSize{2520, 1080}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                             return std::to_string(info.param.w) + "x" +
                                    std::to_string(info.param.h);
                         });

}  // namespace
}  // namespace salon
