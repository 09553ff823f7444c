/*
 * Runs the Animator inside small scenes loaded from JSON text and checks what it does to child
 * objects, to a recording component, to the log and to the trace. A test first writes a controller
 * file into a private asset folder, then pastes that file's name into the scene text, so the file
 * must exist before the scene is built. Loading starts the default state if one is given; stepping
 * fixed frames then moves the clip on. Results are read back from the objects themselves: the
 * arm's transform, the hand's sprite and colour, the head's shown state and the probe's list of
 * calls.
 */
#include "platform/Animator.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "tests/support/LogCatcher.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/TempFiles.h"

namespace salon {

// Records the operations animation events call on it.
class AnimatorTestProbe : public Component {
    SALON_COMPONENT(AnimatorTestProbe, Component)
public:
    // The three operations differ in what they take (nothing, a whole number, text), so an event's
    // argument can be checked for each kind.
    void Ping() { calls.push_back("Ping"); }
    void Count(int32_t n) { calls.push_back("Count " + std::to_string(n)); }
    void Say(std::string_view text) { calls.push_back("Say " + std::string(text)); }
    // Kept in call order, so comparing the whole list checks order and number of calls together.
    std::vector<std::string> calls;
};

// Events name these methods as text. The unknown-operation case below expects the error to list
// "Ping, Count, Say", so keep names and order in step with it.
SALON_REFLECT(AnimatorTestProbe) {
    SALON_METHOD(Ping);
    SALON_METHOD(Count);
    SALON_METHOD(Say);
}

namespace {

// A character "Char" with an arm, a hand with a sprite and a head with the probe, over a private
// asset folder holding two sprites and the controller file the test writes.
class AnimatorTest : public test::RuntimeFixture {
protected:
    AnimatorTest() {
        // An empty picture is enough, because the sprites are told apart by name and never by
        // their pixels.
        const char* svg =
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"></svg>)";
        _assets.Write("sprites/t/a.svg", svg);
        _assets.Write("sprites/t/b.svg", svg);
        config.assetRoot = _assets.Path();
    }

    // Loaded text resources are kept for the whole run, so every controller gets its own file.
    void Controller(const std::string& json) {
        // Changes what ControllerField() returns, so call it before building the scene text. The
        // counter goes up first: the first file is "animations/c1.json".
        _controller = "animations/c" + std::to_string(++_controllers) + ".json";
        _assets.Write(_controller, json);
    }
    const std::string& ControllerName() const { return _controller; }
    // Gives a bare JSON member with no braces and no trailing comma, so that callers can append
    // further fields that begin with a comma.
    std::string ControllerField() const { return R"("controller": ")" + _controller + "\""; }

    // The fields text is pasted between the braces of "fields" as it stands, so it must be
    // comma-separated members. The arm starts at y = 3, a height no curve in kMoves reaches, which
    // shows whether a state has touched it.
    static std::string Scene(const std::string& animatorFields, bool enabled = true) {
        return R"({"objects": [{"name": "Char", "components": [{"type": "Animator", "enabled": )" +
               std::string(enabled ? "true" : "false") + R"(, "fields": {)" + animatorFields +
               R"(}}], "children": [
                   {"name": "Arm", "position": [0.5, 3], "children": [
                       {"name": "Hand", "components": [{"type": "SpriteRenderer"}]}]},
                   {"name": "Head", "components": [{"type": "AnimatorTestProbe"}]}]}]})";
    }
    std::string WithDefault(const std::string& state) const {
        return ControllerField() + R"(, "defaultState": ")" + state + "\"";
    }

    Animator* Anim() { return Get<Animator>("Char"); }
    Vector3 ArmPosition() { return Find("Char/Arm")->Node().LocalPosition(); }
    AnimatorTestProbe* Probe() { return Get<AnimatorTestProbe>("Char/Head"); }
    // Steps n frames of another length and then puts the old frame time back, so later Frames()
    // calls count in the usual unit again.
    void FramesOf(float seconds, int n = 1) {
        const float keep = config.fixedFrameTime;
        config.fixedFrameTime = seconds;
        Frames(n);
        config.fixedFrameTime = keep;
    }

private:
    test::TempFolder _assets;
    std::string _controller;
    int _controllers = 0;
};

// Keys with two numbers are time and value with flat tangents; the two extra numbers are tangents.
// In "Line" the slope of 2 matches a rise of 1 in 0.5 s, and 90 matches 90 degrees in 1 s, so both
// tracks are straight lines.
constexpr const char* kMoves = R"({"states": [
    {"name": "Move", "length": 1, "tracks": [
        {"path": "Arm", "property": "positionY", "keys": [[0, 0], [1, 1]]}]},
    {"name": "Line", "length": 1, "loop": true, "tracks": [
        {"path": "Arm", "property": "positionY", "keys": [[0, 0, 2, 2], [0.5, 1, 2, 2], [1, 2, 2, 2]]},
        {"path": "Arm", "property": "rotation", "keys": [[0, 0, 90, 90], [1, 90, 90, 90]]}]}]})";

TEST_F(AnimatorTest, NumericTracksFollowTheirCurveAtAndBetweenKeys) {
    struct Case {
        const char* state;
        int frames;  // of 1/60 s
        float y;
        float rotation;
    };
    // The ease is 3s² - 2s³: 15 frames are 0.25 s, which gives 0.1875 - 0.03125 = 0.15625. The
    // case with 0 frames expects y = 0 and not the scene's 3, so loading alone must already apply
    // the first pose.
    const Case cases[] = {
        {"Move", 0, 0, 0},
        {"Move", 15, 0.15625f, 0},  // flat tangents: an ease, not a straight line
        {"Move", 30, 0.5f, 0},
        {"Move", 60, 1, 0},
        {"Move", 90, 1, 0},  // not looping: holds the last value
        {"Line", 15, 0.5f, 22.5f},
        {"Line", 30, 1, 45},        // on a key
        {"Line", 75, 0.5f, 22.5f},  // looping: 1.25 s is 0.25 s into the second cycle
    };
    Controller(kMoves);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " after " + std::to_string(c.frames) + " frames");
        // Loading again for each case starts the clip from zero; the controller file is shared.
        LoadText(Scene(WithDefault(c.state)));
        Frames(c.frames);
        Vector3 p = ArmPosition();
        EXPECT_NEAR(p.y, c.y, 1e-4);
        EXPECT_FLOAT_EQ(p.x, 0.5f);  // only the animated channel is written
        EXPECT_NEAR(Find("Char/Arm")->Node().LocalRotation().AngleZ(), c.rotation, 1e-3);
        // A finished clip stays the current state: "Move" is still named after 90 frames, half a
        // second past its end.
        EXPECT_EQ(Anim()->CurrentState(), c.state);
    }
}

TEST_F(AnimatorTest, PlayRestartsFromTheStartAndShowsTheFirstPoseAtOnce) {
    Controller(kMoves);
    LoadText(Scene(WithDefault("Move")));
    // 0.75 s into the ease, where y is 0.84375.
    Frames(45);
    EXPECT_GT(ArmPosition().y, 0.5f);
    // Asking for the state that is already running is not ignored. The pose is read before any
    // further frame, so Play itself has to write it.
    Anim()->Play("Move");
    EXPECT_FLOAT_EQ(ArmPosition().y, 0);
    EXPECT_FLOAT_EQ(Anim()->StateTime(), 0);
    // Counted from the restart this is 0.5 s, the middle of the ease; without the restart the clip
    // would have ended and y would be 1.
    Frames(30);
    EXPECT_NEAR(ArmPosition().y, 0.5f, 1e-4);
}

TEST_F(AnimatorTest, SpriteColourAndShownStateTracksStep) {
    Controller(R"({"states": [{"name": "Blink", "length": 1, "tracks": [
        {"path": "Arm/Hand", "property": "sprite", "keys": [[0, "t/a"], [0.5, "t/b"]]},
        {"path": "Arm/Hand", "property": "colorA", "keys": [[0, 1, -1, -1], [1, 0, -1, -1]]},
        {"path": "Head", "property": "active", "keys": [[0, true], [0.25, false], [0.75, true]]}
    ]}]})");
    LoadText(Scene(WithDefault("Blink")));
    auto* hand = Get<SpriteRenderer>("Char/Arm/Hand");
    GameObject* head = Find("Char/Head");
    struct Step {
        int frames;  // more frames of 1/60 s
        const char* sprite;
        bool headShown;
        float alpha;
    };
    // Frames add up to 10, 20, 40, 50 and 110, that is 0.167, 0.333, 0.667, 0.833 and 1.833 s. The
    // head is hidden from 0.25 to 0.75 s and the sprite changes at 0.5 s, while alpha falls in a
    // straight line as 1 - t: 5/6 at 0.167 s. The last step lies past the end and holds the final
    // values.
    const Step steps[] = {{10, "t/a", true, 5.0f / 6},
                          {10, "t/a", false, 4.0f / 6},
                          {20, "t/b", false, 2.0f / 6},
                          {10, "t/b", true, 1.0f / 6},
                          {60, "t/b", true, 0}};
    for (const Step& s : steps) {
        Frames(s.frames);
        SCOPED_TRACE("at " + std::to_string(Anim()->StateTime()) + " s");
        // Stops here if there is no sprite, since the next line reads through the pointer.
        ASSERT_NE(hand->sprite, nullptr);
        EXPECT_EQ(hand->sprite->Name(), s.sprite);
        EXPECT_EQ(head->ActiveSelf(), s.headShown);
        EXPECT_NEAR(hand->color.a, s.alpha, 1e-4);
    }
}

TEST_F(AnimatorTest, EventsFireOnceInTimeOrderAlsoInALongFrame) {
    // "Talk" lists its 0.5 s event first on purpose of order: events must run by time, and the two
    // at 0.2 s in the order they are written.
    Controller(R"({"states": [
        {"name": "Talk", "length": 1, "events": [
            {"time": 0.5, "path": "Head", "component": "AnimatorTestProbe", "operation": "Count",
             "argument": 2},
            {"time": 0.2, "path": "Head", "component": "AnimatorTestProbe", "operation": "Ping"},
            {"time": 0.2, "path": "Head", "component": "AnimatorTestProbe", "operation": "Say",
             "argument": "hi"}]},
        {"name": "Tick", "length": 0.25, "loop": true, "events": [
            {"time": 0.1, "path": "Head", "component": "AnimatorTestProbe", "operation": "Ping"}]}
    ]})");
    LoadText(Scene(WithDefault("Talk")));
    auto& calls = Probe()->calls;
    FramesOf(0.1f, 1);
    EXPECT_TRUE(calls.empty());
    // Goes from 0.1 to 0.7 s, across both 0.2 and 0.5.
    FramesOf(0.6f, 1);  // passes all three at once
    EXPECT_EQ(calls, (std::vector<std::string>{"Ping", "Say hi", "Count 2"}));
    FramesOf(0.5f, 4);  // past the end of a clip that does not loop
    EXPECT_EQ(calls.size(), 3u);

    // Drops the calls from "Talk" so that the count below belongs to "Tick" alone.
    calls.clear();
    Anim()->Play("Tick");
    // The event at 0.1 s in a 0.25 s cycle falls due at 0.1, 0.35, 0.6 and 0.85 s, so one long
    // frame owes four calls and not one.
    FramesOf(1.0f, 1);  // four cycles of a looping clip in one frame
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(AnimatorTest, AMissingStateWarnsAndChangesNothing) {
    test::LogCatcher log;
    Controller(kMoves);
    LoadText(Scene(WithDefault("Move")));
    Frames(15);
    const float y = ArmPosition().y, t = Anim()->StateTime();
    Anim()->Play("Jump");
    test::ExpectOneLineNaming(log, {"\"Jump\"", "\"Char\""});
    EXPECT_EQ(Anim()->CurrentState(), "Move");
    EXPECT_FLOAT_EQ(Anim()->StateTime(), t);
    EXPECT_FLOAT_EQ(ArmPosition().y, y);
    // 15 + 15 frames make 0.5 s and y = 0.5. Had the failed Play restarted the clip, y would be
    // 0.15625.
    Frames(15);
    EXPECT_NEAR(ArmPosition().y, 0.5f, 1e-4);  // the state runs on undisturbed
}

// Playing on a hidden object is a scene mistake the player would never see: one warning naming
// the object and the state, and nothing else changes (not even when the object is shown later).
TEST_F(AnimatorTest, PlayingOnAHiddenObjectWarnsAndPlaysNothing) {
    test::LogCatcher log;
    Controller(kMoves);
    // No default state is given, so a state name or a moved arm could only come from the refused
    // Play.
    LoadText(Scene(ControllerField()));
    Frames(2);
    Find("Char")->SetActive(false);
    Anim()->Play("Move");
    test::ExpectOneLineNaming(log, {"\"Move\"", "\"Char\"", "hidden"});
    EXPECT_EQ(Anim()->CurrentState(), "");
    Find("Char")->SetActive(true);
    // Time to move the arm if the request had been kept for later; it must still stand where the
    // scene put it.
    Frames(15);
    EXPECT_EQ(ArmPosition(), Vector3(0.5f, 3, 0));
}

TEST_F(AnimatorTest, ADisabledAnimatorPlaysNothingAndMovesNothing) {
    Controller(kMoves);
    LoadText(Scene(WithDefault("Line"), /*enabled=*/false));
    Frames(10);
    // Neither this request nor the default state "Line" may run while the component is off.
    Anim()->Play("Move");
    Frames(20);
    EXPECT_EQ(ArmPosition(), Vector3(0.5f, 3, 0));
    EXPECT_EQ(Anim()->CurrentState(), "");

    Anim()->SetEnabled(true);  // enabling plays the default state
    // "Line" and not "Move": the request made while disabled is dropped, not remembered. The state
    // is set by the enabling itself, before any frame.
    EXPECT_EQ(Anim()->CurrentState(), "Line");
    Frames(15);
    EXPECT_NEAR(ArmPosition().y, 0.5f, 1e-4);

    Anim()->SetEnabled(false);  // stops; the objects keep their last values
    // If the clip still ran, y would reach 1 by now.
    Frames(15);
    EXPECT_EQ(Anim()->CurrentState(), "");
    EXPECT_NEAR(ArmPosition().y, 0.5f, 1e-4);
}

TEST_F(AnimatorTest, BadControllerDataFailsTheLoadWithTheFix) {
    struct Case {
        const char* what;
        const char* controller;
        const char* fields;  // the animator's fields; empty: controller and no default state
        std::vector<std::string> expected;
    };
    // The keys are pasted in raw, because numeric tracks and sprite tracks need different JSON.
    auto track = [](const char* path, const char* property, const char* keys) {
        return std::string(R"({"states": [{"name": "S", "length": 1, "tracks": [{"path": ")") +
               path + R"(", "property": ")" + property + R"(", "keys": )" + keys + "}]}]}";
    };
    // The argument is either empty or a whole member with its leading comma. The path is always
    // the valid "Head", so only the component, operation or argument can be at fault.
    auto event = [](const char* component, const char* operation, const char* argument) {
        return std::string(R"({"states": [{"name": "S", "length": 1, "events": [{"time": 0.5, )") +
               R"("path": "Head", "component": ")" + component + R"(", "operation": ")" +
               operation + "\"" + argument + "}]}]}";
    };
    // Each text has a named string because Case keeps plain pointers, and c_str() of a temporary
    // would dangle once the table is built.
    const std::string unknownPath = track("Arm/Foot", "positionX", "[[0, 1]]");
    const std::string unknownSprite = track("Arm/Hand", "sprite", R"([[0, "t/missing"]])");
    // The sprite exists, but "Arm" has no SpriteRenderer, which leaves that as the one fault.
    const std::string noRenderer = track("Arm", "sprite", R"([[0, "t/a"]])");
    const std::string badProperty = track("Arm", "posY", "[[0, 1]]");
    const std::string unknownOperation = event("AnimatorTestProbe", "Dance", "");
    const std::string unknownType = event("Dancer", "Dance", "");
    const std::string badArgument = event("AnimatorTestProbe", "Count", R"(, "argument": "x")");
    const Case cases[] = {
        {"unknown path", unknownPath.c_str(), "", {"no object \"Arm/Foot\"", "relative"}},
        {"unknown sprite", unknownSprite.c_str(), "", {"sprite \"t/missing\"", "no file"}},
        {"sprite track without renderer", noRenderer.c_str(), "", {"no SpriteRenderer"}},
        {"unknown property", badProperty.c_str(), "", {"unknown property \"posY\"", "positionY"}},
        {"unknown operation",
         unknownOperation.c_str(),
         "",
         {"no operation \"Dance\"", "Ping, Count, Say"}},
        {"unknown component type", unknownType.c_str(), "", {"no component type \"Dancer\""}},
        {"argument of the wrong kind", badArgument.c_str(), "", {"whole number"}},
        {"unknown default state",
         kMoves,
         R"(, "defaultState": "Idle")",
         {"defaultState \"Idle\"", "name one of its states"}},
        {"not JSON", "{", "", {"not valid JSON"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Controller(c.controller);
        std::string err;
        EXPECT_FALSE(TryLoadText(Scene(ControllerField() + c.fields), &err));
        // rfind from position 0 matches only at the start, so the message must begin with the
        // scene, object and component.
        EXPECT_EQ(err.rfind(R"(Test.json: object "Char": component "Animator": )", 0), 0u) << err;
        EXPECT_NE(err.find("controller \"" + ControllerName() + "\""), std::string::npos) << err;
        for (const std::string& e : c.expected) EXPECT_NE(err.find(e), std::string::npos) << err;
        // The fault is inside one component, yet the object that holds it must be gone too.
        EXPECT_EQ(Find("Char"), nullptr);  // nothing of the scene is kept
    }
}

TEST_F(AnimatorTest, EveryPlayIsTracedAndDumped) {
    std::vector<std::string> lines;
    // Set before the load so that the default state's start is caught as well. Each line is copied
    // into a string of its own, as the view is only lent for the call.
    runtime::SetTraceWriter([&](std::string_view l) { lines.emplace_back(l); });
    Controller(kMoves);
    LoadText(Scene(WithDefault("Move")));
    Frames(2);
    Anim()->Play("Line");
    Anim()->Play("Nope");  // not played: not traced
    std::vector<nlohmann::json> anims;
    for (const std::string& l : lines) {
        auto j = nlohmann::json::parse(l);
        if (j["kind"] == "anim") anims.push_back(j);
    }
    // One entry from loading with "Move", one from Play("Line"). An assertion, because the entries
    // are indexed next.
    ASSERT_EQ(anims.size(), 2u);
    EXPECT_EQ(anims[0]["animator"], "Char");
    EXPECT_EQ(anims[0]["state"], "Move");
    EXPECT_EQ(anims[1]["state"], "Line");
    EXPECT_EQ(anims[1]["frame"], 2);

    auto dump = nlohmann::json::parse(runtime::DumpState());
    // Without this flag the loop would pass unnoticed if the dump held no Animator at all.
    bool found = false;
    for (auto& o : dump["objects"])
        for (auto& c : o["components"])
            if (c["type"] == "Animator") {
                EXPECT_EQ(c["fields"]["state"], "Line");
                found = true;
            }
    EXPECT_TRUE(found);
    runtime::SetTraceWriter(nullptr);
}

}  // namespace
}  // namespace salon
