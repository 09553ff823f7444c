// UI buttons: bindings resolved at load, clicks on release over the button (world and screen
// space), presses taken by screen-space elements, the pressed look and the `click` point.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Collider2D.h"
#include "platform/SpriteRenderer.h"
#include "platform/Ui.h"
#include "platform/runtime/UiLayer.h"
#include "platform/runtime/World.h"
#include "tests/platform/UiTestSupport.h"

namespace salon {

// The values start at 4, so a binding that passed a name's place in the list would give "Select 1"
// for Scisors where the tests expect "Select 5".
enum class UiTestTool : int32_t { Comb = 4, Scisors = 5 };
// The load error for an unknown tool name repeats these names in this order.
SALON_ENUM(UiTestTool, Comb, Scisors)

// The receiver of the bound operations.
class UiTestTarget : public Component {
    SALON_COMPONENT(UiTestTarget, Component)
public:
    // Operations append here as they run, so one comparison shows which ran, with what argument
    // and how often.
    std::vector<std::string> calls;
    void Ping() { calls.push_back("Ping"); }
    void Player(int32_t num) { calls.push_back("Player " + std::to_string(num)); }
    void Select(UiTestTool tool) {
        calls.push_back("Select " + std::to_string(static_cast<int32_t>(tool)));
    }
    // Throws without recording a call. The failing-operation test searches the trace for this
    // message.
    void Fail() { throw std::runtime_error("operation broke"); }
    void Seat(int32_t seat) { calls.push_back("Seat " + std::to_string(seat)); }
};
SALON_REFLECT(UiTestTarget) {
    SALON_METHOD(Ping);
    SALON_METHOD(Player);
    SALON_METHOD(Select);
    SALON_METHOD(Fail);
    // The two ranges add up: 0 to 3, or exactly 7. An argument of 4 fails the load, 7 passes.
    SALON_METHOD(Seat).Allows(0, 3).Allows(7, 7);
}

// A world object that counts the presses it receives.
class UiTestPressed : public Component {
    SALON_COMPONENT(UiTestPressed, Component)
public:
    int presses = 0;

protected:
    // Counts presses that get through to the world. A count that stays the same shows that a
    // screen element took the press.
    void PointerPress() override { ++presses; }
};
SALON_REFLECT(UiTestPressed) {
    SALON_FIELD(presses);
}

namespace {

// The orthographic size is half the view height: 10 units fill a screen 1080 px high, which makes
// 108 px a unit, with the world origin at the screen centre.
const char* kCamera =
    R"({"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
        "components": [{"type": "Camera", "fields": {"orthographicSize": 5}}]})";
const char* kTarget = R"({"name": "Target", "components": [{"type": "UiTestTarget"}]})";

// A comma is written after Target in any case, so the argument must hold at least one JSON object.
std::string Scene(const std::string& objects) {
    return std::string(R"({"objects": [)") + kCamera + "," + kTarget + "," + objects + "]}";
}

// A world-space button at (2, 0), 2 x 2 units, bound to Target.
std::string WorldButton(const std::string& operation, const std::string& argument) {
    // Under the scale of 1.5 the collider's size of 2 covers 3 x 3 units: x 0.5 to 3.5, y -1.5 to
    // 1.5. Both parameters are pasted into the JSON unescaped, so they must not contain quotes or
    // backslashes.
    return Scene(R"({"name": "Btn", "position": [2, 0], "scale": [1.5, 1.5],
        "components": [
          {"type": "SpriteRenderer", "fields": {"color": [0.5, 1, 0.8, 1]}},
          {"type": "BoxCollider2D", "fields": {"size": [2, 2]}},
          {"type": "UiButton", "fields": {"target": "Target", "component": "UiTestTarget",
              "operation": ")" +
                 operation + R"(", "argument": ")" + argument + R"("}}]})");
}

// A canvas with a 800 x 400 panel (centre offset 100 px right) holding a 200 x 100 button in
// its lower-right corner, and a world collider under the screen centre.
std::string ScreenButton() {
    // Behind's 20 x 20 box is larger than the view of about 17.8 x 10 units, so a press that no
    // element takes lands on it wherever it falls. The Blocker covers x 0 to 300 and y 780 to
    // 1080, counted from the bottom. The Label stretches over the whole button, and clicks must
    // still reach the button beneath it.
    return Scene(R"({"name": "Behind", "components": [
          {"type": "BoxCollider2D", "fields": {"size": [20, 20]}}, {"type": "UiTestPressed"}]},
        {"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
          {"name": "Panel", "components": [
            {"type": "UiRect", "fields": {"position": [100, 0], "size": [800, 400]}},
            {"type": "UiImage", "fields": {"raycastTarget": false}}],
           "children": [
            {"name": "Btn", "components": [
              {"type": "UiRect", "fields": {"anchor": [1, 0], "position": [-150, 100],
                                            "size": [200, 100]}},
              {"type": "UiImage", "fields": {"color": [0.8, 0.6, 0.4, 1]}},
              {"type": "UiButton", "fields": {"target": "Target", "component": "UiTestTarget",
                                              "operation": "Player", "argument": "7"}}],
             "children": [{"name": "Label", "components": [
              {"type": "UiRect", "fields": {"stretch": true}},
              {"type": "UiText", "fields": {"text": "Go"}}]}]}]},
          {"name": "Blocker", "components": [
            {"type": "UiRect", "fields": {"anchor": [0, 1], "pivot": [0, 1], "size": [300, 300]}},
            {"type": "UiImage"}]}]})");
}

class UiButtonTest : public test::UiFixture {
protected:
    // Looked up on each call, so no pointer is kept across the repeated LoadText calls of some
    // tests. The loaded scene must contain Target, since the result is dereferenced unchecked.
    UiTestTarget& Target() { return *Get<UiTestTarget>("Target"); }
    // Asks the runtime for the point by the button's name. A failed lookup is reported with its
    // reason, but the test carries on.
    Vector2 ButtonPoint() {
        Vector2 p;
        std::string err;
        EXPECT_TRUE(runtime::ScreenPointForButton(false, "Btn", &p, &err)) << err;
        return p;
    }
};

TEST_F(UiButtonTest, WorldButtonRunsItsOperationOnReleaseOverIt) {
    struct Case {
        const char* operation;
        const char* argument;
        const char* call;
    };
    // One case for each kind of binding: a whole number, an enum given by name, and no argument.
    for (const Case& c : {Case{"Player", "3", "Player 3"}, Case{"Select", "Scisors", "Select 5"},
                          Case{"Ping", "", "Ping"}}) {
        SCOPED_TRACE(c.operation);
        LoadText(WorldButton(c.operation, c.argument));
        Frames(1);
        // Press and release are at different points, both inside the 3 x 3 box, so moving within
        // the button must not lose the click.
        PressAt(ToScreen({2.5f, 0.5f}));
        HoldAt(ToScreen({2.2f, -0.4f}));
        EXPECT_TRUE(Target().calls.empty()) << "a press alone does not click";
        ReleaseAt(ToScreen({2.2f, -0.4f}));
        EXPECT_EQ(Target().calls, std::vector<std::string>{c.call});

        // Released elsewhere: nothing, even when the press began on the button.
        Target().calls.clear();
        PressAt(ToScreen({2, 0}));
        // The button's left edge is at x 0.5, so -3 is well off it.
        HoldAt(ToScreen({-3, 0}));
        ReleaseAt(ToScreen({-3, 0}));
        EXPECT_TRUE(Target().calls.empty());
        // Pressed elsewhere and released over it: nothing either.
        PressAt(ToScreen({-3, 0}));
        // Being over the button at release is not enough: the press must have begun there too.
        HoldAt(ToScreen({2, 0}));
        ReleaseAt(ToScreen({2, 0}));
        EXPECT_TRUE(Target().calls.empty());
    }
}

TEST_F(UiButtonTest, WorldButtonShowsThePressedLookOnlyWhileHeldOverIt) {
    LoadText(WorldButton("Ping", ""));
    Frames(1);
    auto* sprite = Get<SpriteRenderer>("Btn");
    Transform& node = Find("Btn")->Node();
    // Copies taken before the press, because the pressed look is written into the sprite and the
    // transform themselves. They are compared exactly later, so the restore has to bring back the
    // old values without rounding error.
    const Color color = sprite->color;
    const Vector3 scale = node.LocalScale();

    PressAt(ToScreen({2, 0}));
    EXPECT_LT(sprite->color.r, color.r);
    EXPECT_LT(sprite->color.g, color.g);
    // Darkening leaves the opacity alone.
    EXPECT_EQ(sprite->color.a, color.a);
    EXPECT_FLOAT_EQ(node.LocalScale().x, scale.x * 0.93f);
    EXPECT_FLOAT_EQ(node.LocalScale().y, scale.y * 0.93f);
    HoldAt(ToScreen({-3, 0}));  // dragged off: normal look
    EXPECT_EQ(sprite->color, color);
    EXPECT_EQ(node.LocalScale(), scale);
    // Back near the edge: over the button at its normal size, although the shrunk box is
    // smaller (the half width is 1.5 units, shrunk 1.395).
    HoldAt(ToScreen({2 + 1.45f, 0}));
    EXPECT_NE(sprite->color, color);
    ReleaseAt(ToScreen({2 + 1.45f, 0}));
    // Dragging off and back did not cancel the press. The release at the edge counts because it
    // too is judged by the button's normal size.
    EXPECT_EQ(Target().calls.size(), 1u);
    EXPECT_EQ(sprite->color, color);
    EXPECT_EQ(node.LocalScale(), scale);
}

TEST_F(UiButtonTest, AFailingOperationEndsAtTheBoundaryAndTheRunGoesOn) {
    LoadText(WorldButton("Fail", ""));
    std::vector<std::string> trace;
    runtime::SetTraceWriter([&](std::string_view line) { trace.emplace_back(line); });
    Frames(1);
    PressAt(ToScreen({2, 0}));
    ReleaseAt(ToScreen({2, 0}));
    // One more frame after the throw, to show that the loop still runs before the fatal error is
    // checked.
    Frames(1);
    EXPECT_TRUE(runtime::FatalError().empty());
    bool reported = false;
    // The message and the error mark must stand in the same trace line. One such line is enough.
    for (const std::string& l : trace)
        reported |= l.find("operation broke") != std::string::npos &&
                    l.find("\"error\"") != std::string::npos;
    EXPECT_TRUE(reported);
    // The normal colour is back although the operation threw during the release.
    EXPECT_EQ(Get<SpriteRenderer>("Btn")->color, (Color{0.5f, 1, 0.8f, 1}));
}

TEST_F(UiButtonTest, BadBindingsFailTheLoadWithTheReason) {
    struct Case {
        std::string fields;
        const char* reason;
    };
    // Each case pairs the button's fields with a fragment of the expected message. Select refuses
    // "5" although that is the value of Scisors, since enum arguments go by name. "3x" shows that
    // a number with trailing characters is refused, and Player without an argument fails like an
    // empty one.
    const Case cases[] = {
        {R"("target": "Target", "component": "Nope", "operation": "Ping")",
         "no component type \"Nope\""},
        {R"("target": "Target", "component": "Camera", "operation": "Ping")",
         "object \"Target\" has no Camera"},
        {R"("target": "Target", "component": "UiTestTarget", "operation": "Jump")",
         "UiTestTarget has no public operation \"Jump\""},
        {R"("target": "Target", "component": "UiTestTarget", "operation": "Select",
            "argument": "Brush")",
         "needs a UiTestTool name (Comb, Scisors), not \"Brush\""},
        {R"("target": "Target", "component": "UiTestTarget", "operation": "Select",
            "argument": "5")",
         "needs a UiTestTool name"},
        {R"("target": "Target", "component": "UiTestTarget", "operation": "Ping",
            "argument": "1")",
         "UiTestTarget.Ping takes no argument, not \"1\""},
        {R"("target": "Target", "component": "UiTestTarget", "operation": "Player",
            "argument": "3x")",
         "needs a whole number, not \"3x\""},
        {R"("target": "Target", "component": "UiTestTarget", "operation": "Player")",
         "needs a whole number, not \"\""},
        {R"("target": "Target", "component": "UiTestTarget", "operation": "Seat",
            "argument": "4")",
         "UiTestTarget.Seat takes 0..3 or 7, not \"4\""},
        {R"("component": "UiTestTarget", "operation": "Ping")", "needs a target object"},
        {R"("target": "Target", "operation": "Ping")", "needs both component and operation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        std::string err;
        EXPECT_FALSE(
            TryLoadText(Scene(R"({"name": "Btn", "components": [{"type": "UiButton", "fields": {)" +
                              c.fields + "}}]}"),
                        &err));
        // The message must first lead to the object and component at fault. The reason is checked
        // separately, so the wording between them is free.
        EXPECT_NE(err.find("object \"Btn\": component \"UiButton\""), std::string::npos) << err;
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    }
    // Unbound buttons load, and so do arguments inside the declared ranges.
    LoadText(Scene(R"({"name": "Btn", "components": [{"type": "UiButton"}]})"));
    LoadText(Scene(R"({"name": "Btn", "components": [{"type": "UiButton", "fields": {
        "target": "Target", "component": "UiTestTarget", "operation": "Seat", "argument": "7"}}]})"));
}

TEST_F(UiButtonTest, ClickPointIsTheCentreOfTheScreenRect) {
    LoadText(ScreenButton());
    Vector2 p = ButtonPoint();
    // Panel: x 660..1460, y 340..740; the button's pivot sits 150 left, 100 up of (1460, 340).
    EXPECT_FLOAT_EQ(p.x, 1310);
    // Screen points count y up from the bottom: 340 + 100 = 440. The x is 1460 - 150 = 1310.
    EXPECT_FLOAT_EQ(p.y, 440);
    // Half the height: everything in reference pixels halves around the screen centre.
    runtime::SetScreenSize(960, 540);
    // No frame runs after the resize, so the point must follow the new size at once. From the
    // centre, 960 + 350 becomes 480 + 175 = 655 and 540 - 100 becomes 270 - 50 = 220.
    p = ButtonPoint();
    EXPECT_FLOAT_EQ(p.x, 655);
    EXPECT_FLOAT_EQ(p.y, 220);
    // A world-space button is left to the runtime's collider point.
    runtime::SetScreenSize(1920, 1080);
    LoadText(WorldButton("Ping", ""));
    p = ButtonPoint();
    // Two units right of the centre at 108 px a unit: x 1176, y 540.
    Vector2 expected = ToScreen({2, 0});
    EXPECT_FLOAT_EQ(p.x, expected.x);
    EXPECT_FLOAT_EQ(p.y, expected.y);
}

TEST_F(UiButtonTest, ScreenButtonClicksOnReleaseAndTakesThePressFromTheWorld) {
    LoadText(ScreenButton());
    Frames(1);
    auto* behind = Get<UiTestPressed>("Behind");
    Vector2 button = ButtonPoint();

    PressAt(button);
    // The press is held by the button and shows its look, but the operation waits for the release.
    EXPECT_EQ(UiLayer::Current()->PressedButton(), Get<UiButton>("Canvas/Panel/Btn"));
    EXPECT_TRUE(UiLayer::Current()->PressedLookShown());
    EXPECT_TRUE(Target().calls.empty());
    ReleaseAt(button + Vector2{90, 40});  // still inside (the half size is 100 x 50)
    EXPECT_EQ(Target().calls, std::vector<std::string>{"Player 7"});
    EXPECT_EQ(behind->presses, 0);

    PressAt(button);
    // 80 px up is beyond the half height of 50, so the look goes and the release does not click.
    HoldAt(button + Vector2{0, 80});
    EXPECT_FALSE(UiLayer::Current()->PressedLookShown());
    ReleaseAt(button + Vector2{0, 80});
    EXPECT_EQ(Target().calls.size(), 1u);

    // A raycast image blocks the world; a panel image without raycasting does not, nor does
    // a hidden button.
    PressAt({100, 1000});  // the Blocker in the upper-left corner
    ReleaseAt({100, 1000});
    EXPECT_EQ(behind->presses, 0);
    // Inside the panel's rect but left of the button, which spans x 1210 to 1410. The panel's
    // image has raycasting off, so the press falls through to Behind.
    QuickTapAt({960, 540});  // on the panel, away from the button
    EXPECT_EQ(behind->presses, 1);
    Find("Canvas/Panel/Btn")->SetActive(false);
    // With the button inactive its image no longer takes the press: Behind counts a second one and
    // Target gets no new call.
    QuickTapAt(button);
    EXPECT_EQ(behind->presses, 2);
    EXPECT_EQ(Target().calls.size(), 1u);
}

TEST_F(UiButtonTest, ScriptClickTapsTheButton) {
    LoadText(ScreenButton());
    Frames(1);
    Vector2 p = ButtonPoint();
    QuickTapAt(p);  // press and release within one frame's input
    EXPECT_EQ(Target().calls, std::vector<std::string>{"Player 7"});
    // Switches off clicking alone. Both the tap and the direct Click call must respect it, while
    // the image goes on taking presses.
    Get<UiButton>("Canvas/Panel/Btn")->interactable = false;
    QuickTapAt(p);
    Get<UiButton>("Canvas/Panel/Btn")->Click();
    EXPECT_EQ(Target().calls.size(), 1u);
    EXPECT_EQ(Get<UiTestPressed>("Behind")->presses, 0) << "its image still covers the world";
}

}  // namespace
}  // namespace salon
