// The immediate-mode pass: gui::Button click logic, presses it takes from the world, drawing
// without a second click, and labels.
#include <gtest/gtest.h>

#include "platform/Collider2D.h"
#include "platform/Ui.h"
#include "platform/runtime/UiLayer.h"
#include "platform/runtime/World.h"
#include "tests/platform/UiTestSupport.h"

namespace salon {

// One button at (100, 100), 200 x 100 (upper-left origin), and a label in the top strip.
class UiTestGui : public Component {
    SALON_COMPONENT(UiTestGui, Component)
public:
    int clicks = 0;
    int passes = 0;

protected:
    void Gui() override {
        ++passes;
        if (gui::Button(100, 100, 200, 100, "Go")) ++clicks;
        gui::Label(0, 0, 1920, 21, "16.7 ms (60 fps)", 43, {0, 0, 0.5f, 1});
    }
};
SALON_REFLECT(UiTestGui) {
    SALON_FIELD(clicks);
}

class UiTestWorldPress : public Component {
    SALON_COMPONENT(UiTestWorldPress, Component)
public:
    int presses = 0;

protected:
    void PointerPress() override { ++presses; }
};
SALON_REFLECT(UiTestWorldPress) {}

namespace {

const char* kScene = R"({"objects": [
    {"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "fields": {"orthographicSize": 5}}]},
    {"name": "Behind", "components": [
      {"type": "BoxCollider2D", "fields": {"size": [30, 30]}}, {"type": "UiTestWorldPress"}]},
    {"name": "Dev", "components": [{"type": "UiTestGui"}]}]})";

const Vector2 kInside{150, 1080 - 150};  // lower-left origin
const Vector2 kOutside{600, 500};

class GuiTest : public test::UiFixture {
protected:
    void Load() {
        // Runtime creation makes the layer; a scene with only Gui components has no UI
        // component that would.
        EnsureUiLayer();
        LoadText(kScene);
        Frames(1);
    }
    UiTestGui& Dev() { return *Get<UiTestGui>("Dev"); }
};

TEST_F(GuiTest, ButtonClicksWhenReleasedInsideAfterAPressInside) {
    struct Case {
        const char* name;
        Vector2 press, hold, release;
        int clicks;
    };
    const Case cases[] = {
        {"inside throughout", kInside, kInside + Vector2{40, 30}, kInside + Vector2{40, 30}, 1},
        {"dragged out", kInside, kOutside, kOutside, 0},
        {"dragged out and back", kInside, kOutside, kInside, 1},
        {"pressed outside", kOutside, kInside, kInside, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load();
        PressAt(c.press);
        HoldAt(c.hold);
        EXPECT_EQ(Dev().clicks, 0) << "nothing until the release";
        ReleaseAt(c.release);
        EXPECT_EQ(Dev().clicks, c.clicks);
        Frames(2);
        EXPECT_EQ(Dev().clicks, c.clicks) << "one click a release";
    }
    QuickTapAt(kInside);
    EXPECT_EQ(Dev().clicks, 1);
    EXPECT_GE(Dev().passes, 3) << "one pass a frame without a device";
}

TEST_F(GuiTest, ButtonTakesThePressFromTheWorld) {
    Load();
    auto* behind = Get<UiTestWorldPress>("Behind");
    QuickTapAt(kInside);
    EXPECT_EQ(behind->presses, 0);
    EXPECT_EQ(Dev().clicks, 1);
    QuickTapAt(kOutside);
    EXPECT_EQ(behind->presses, 1);
    EXPECT_EQ(Dev().clicks, 1);
}

class GuiDrawTest : public GuiTest {
protected:
    GuiDrawTest() : device(1920, 1080) { config.device = &device; }
    test::CountingDevice device;
};

TEST_F(GuiDrawTest, DrawingTheFrameAgainDoesNotClickAgain) {
    ASSERT_TRUE(device.Ok());
    Load();
    PressAt(kInside);
    World::Get().RenderNow();
    // Held over it: the box is drawn pressed (darker) under its label.
    bool labelDrawn = false, boxDrawn = false;
    for (auto& d : device.draws) {
        if (d.color == Color(0, 0, 0.5f, 1) && d.texture != kNoTexture)
            labelDrawn = d.x0 == 0 && d.y0 == 0 && d.x1 > 100;
        if (d.texture == kNoTexture && d.x0 > 100 && d.x1 < 300 && d.y0 > 100 && d.y1 < 200)
            boxDrawn = d.color.r < 0.2f;
    }
    EXPECT_TRUE(labelDrawn);
    EXPECT_TRUE(boxDrawn);
    ReleaseAt(kInside);
    EXPECT_EQ(Dev().clicks, 1);
    World::Get().RenderNow();
    World::Get().RenderNow();
    EXPECT_EQ(Dev().clicks, 1);
    // The label's text changes only in frames that change it.
    int rendered = device.renderTextCalls;
    World::Get().RenderNow();
    EXPECT_EQ(device.renderTextCalls, rendered);
}

}  // namespace
}  // namespace salon
