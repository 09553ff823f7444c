// The parent's gate in the shipped menu and in small scenes: the buttons that lead out of the game
// only reach the host after an unbroken two-second hold on the marked spot.
#include "game/flow/ParentGate.h"

#include <set>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "tests/support/HostTrace.h"

namespace salon {
namespace {

using Calls = std::vector<std::pair<std::string, std::string>>;

class ParentGateTest : public test::HostTraceFixture {
protected:
    ParentGate* Gate() { return Get<ParentGate>("ParentGate"); }
    Vector2 SpotPlace() {
        Vector3 p = Find("ParentGate/Spot")->Node().Position();
        return {p.x, p.y};
    }
    // Presses the spot and keeps it held for the given frames (60 a second).
    void HoldSpot(int frames) {
        Down(SpotPlace());
        Hold(SpotPlace(), frames - 1);
    }
    Calls CallsSince(size_t from) {
        Calls all = HostCalls();
        return Calls(all.begin() + static_cast<long>(std::min(from, all.size())), all.end());
    }
};

TEST_F(ParentGateTest, EveryButtonThatLeadsOutWaitsForTheHold) {
    struct Case {
        const char* button;
        Calls sent;              // what the host hears once the hold is done
        const char* shownPanel;  // a panel that opens instead, or null
    } cases[] = {
        {"InfoView/PolicyButton", {{"YinSiZhengCe", ""}}, nullptr},
        {"InfoView/MoreButton", {{"ADShowMoreExciting", ""}}, nullptr},
        {"InfoView/LogoutButton", {{"ADShowNative", "101"}}, "LogoutPanel"},
    };
    for (const Case& c : cases) {
        LoadScene("Menu");
        Frames(60);  // the info view has its channel answer and shows its buttons
        Vector3 at = Find(c.button)->Node().Position();
        const size_t before = HostCalls().size();
        Tap({at.x, at.y});
        EXPECT_TRUE(Find("ParentGate")->ActiveSelf()) << c.button;
        HoldSpot(110);  // 1.8 s: not yet
        EXPECT_EQ(CallsSince(before), Calls{}) << c.button;
        Hold(SpotPlace(), 12);
        EXPECT_EQ(CallsSince(before), c.sent) << c.button;
        EXPECT_FALSE(Find("ParentGate")->ActiveSelf()) << c.button;
        if (c.shownPanel) {
            EXPECT_TRUE(Find(c.shownPanel)->ActiveSelf()) << c.button;
        }
        Up();
    }
}

TEST_F(ParentGateTest, ABrokenOrSlidInHoldStartsAgainFromNothing) {
    LoadScene("Menu");
    Frames(60);
    const size_t before = HostCalls().size();
    Gate()->Ask(0);
    const Vector2 spot = SpotPlace();
    const Vector2 beside = spot + Vector2{0, 2.0f};  // on the gate's panel, off the spot

    HoldSpot(90);  // 1.5 s, let go, 1.5 s again: neither reaches two seconds
    Up();
    HoldSpot(90);
    Up();
    // Pressed beside the spot and slid onto it: a press that did not begin on the spot.
    Down(beside);
    Drag(beside, spot, 10);
    Hold(spot, 150);
    Up();
    // Begun on the spot, wandered off and back.
    HoldSpot(90);
    Drag(spot, beside, 5);
    Drag(beside, spot, 5);
    Hold(spot, 60);
    Up();
    EXPECT_EQ(CallsSince(before), Calls{});
    EXPECT_TRUE(Gate()->Open());

    // Time standing still does not stop the grown-up's hold: it counts real time.
    time::SetTimeScale(0);
    HoldSpot(125);
    EXPECT_EQ(CallsSince(before), (Calls{{"YinSiZhengCe", ""}}));
    EXPECT_FALSE(Gate()->Open());
}

TEST_F(ParentGateTest, CancellingRunsNothingAndTheSpotMovesBetweenOpenings) {
    LoadScene("Menu");
    Frames(60);
    const size_t before = HostCalls().size();
    std::set<std::pair<float, float>> places;
    const auto& allowed = Gate()->spotPlaces;
    for (int i = 0; i < 40; ++i) {
        Gate()->Ask(1);
        Vector3 local = Find("ParentGate/Spot")->Node().LocalPosition();
        places.insert({local.x, local.y});
        EXPECT_EQ(Find("ParentGate/Spot/Fill")->Node().LocalScale().x, 0.0f);
        HoldSpot(60);
        Up();
        // Half the close button taps, half the dimmed menu around the panel.
        Vector3 close = Find("ParentGate/Close")->Node().Position();
        Tap(i % 2 ? Vector2{close.x, close.y} : Vector2{0, -4.6f});
        EXPECT_FALSE(Gate()->Open()) << "opening " << i;
    }
    EXPECT_EQ(CallsSince(before), Calls{});
    EXPECT_GT(places.size(), 2u);
    for (auto [x, y] : places) {
        bool listed = false;
        for (Vector2 p : allowed) listed = listed || (p.x == x && p.y == y);
        EXPECT_TRUE(listed) << x << ", " << y;
    }
}

TEST_F(ParentGateTest, WhileTheGateIsOpenThePlayButtonBehindItIsCovered) {
    LoadScene("Menu");
    Frames(60);
    Gate()->Ask(0);
    Vector3 play = Find("PlayButton")->Node().Position();
    Tap({play.x, play.y});
    Frames(2);
    EXPECT_EQ(scenes::ActiveName(), "Menu");
}

// A gate alone: two guarded commands that only log, and a channel setting that turns it off.
constexpr const char* kGateScene = R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera"}]},
    {"name": "ClientIdeObject", "components": [{"type": "ClientIdeMessage"}]},
    {"name": "HostLog", "components": [{"type": "C_CallbackOnHost"}]},
    {"name": "ParentGate", "active": false, "components": [{"type": "ParentGate", "fields": {
        "commands": ["ParentGate/Commands/A", "ParentGate/Commands/B"],
        "offChannels": ["test", "wx"], "spot": "ParentGate/Spot", "fill": "ParentGate/Spot/Fill",
        "spotPlaces": [[1, 1]]}}],
     "children": [
        {"name": "Spot", "components": [{"type": "SpriteRenderer", "fields": {"sortingOrder": 5}},
                                        {"type": "BoxCollider2D", "fields": {"size": [1, 1]}}],
         "children": [{"name": "Fill", "scale": [0.8, 0.8]}]},
        {"name": "Commands", "children": [
            {"name": "A", "components": [{"type": "UiButton", "fields": {"target": "HostLog",
             "component": "C_CallbackOnHost", "operation": "f_OnHost", "argument": "A"}}]},
            {"name": "B", "components": [{"type": "UiButton", "fields": {"target": "HostLog",
             "component": "C_CallbackOnHost", "operation": "f_OnHost", "argument": "B"}}]}]}]}]})";

TEST_F(ParentGateTest, OnByDefaultAndOffOnlyOnTheListedChannels) {
    struct Case {
        const char* channelJson;  // null: the host has not answered yet
        bool gated;
    } cases[] = {
        {nullptr, true},
        {R"({"channelName": "vivo"})", true},
        {R"({"channelName": "test"})", false},
        {R"({"channelName": "wx"})", false},
    };
    for (const Case& c : cases) {
        LoadText(kGateScene);
        lines.clear();
        if (c.channelJson)
            runtime::DeliverHostMessage("ClientIdeObject", "callChannel", c.channelJson);
        Gate()->Ask(1);
        Frames(1);
        const std::string ran = "f_OnHost->B";
        EXPECT_EQ(Logged(ran), !c.gated) << (c.channelJson ? c.channelJson : "no answer");
        EXPECT_EQ(Gate()->Open(), c.gated);
        if (!c.gated) continue;
        HoldSpot(121);
        EXPECT_TRUE(Logged(ran));
        EXPECT_FALSE(Logged("f_OnHost->A"));
        // The fill grew to its size in the scene and starts from nothing at the next opening.
        EXPECT_NEAR(Find("ParentGate/Spot/Fill")->Node().LocalScale().x, 0.8f, 1e-5f);
        Up();
        Gate()->Ask(0);
        EXPECT_EQ(Find("ParentGate/Spot/Fill")->Node().LocalScale().x, 0.0f);
    }
}

TEST_F(ParentGateTest, AskForACommandItDoesNotGuardDoesNothing) {
    LoadText(kGateScene);
    for (int bad : {-1, 2, 40}) {
        Gate()->Ask(bad);
        EXPECT_FALSE(Gate()->Open()) << bad;
    }
}

TEST_F(ParentGateTest, ACommandAChildCouldPressOrNoSpotPlaceIsALoadError) {
    struct Case {
        std::string from, to, fieldInError;
    } cases[] = {
        {R"({"name": "A", "components": [)",
         R"({"name": "A", "components": [{"type": "BoxCollider2D"}, )", "commands"},
        {R"("spotPlaces": [[1, 1]])", R"("spotPlaces": [])", "spotPlaces"},
        {R"("spotPlaces": [[1, 1]])", R"("spotPlaces": [[1, 1]], "holdSeconds": 0)", "holdSeconds"},
    };
    for (const Case& c : cases) {
        std::string json = kGateScene;
        json.replace(json.find(c.from), c.from.size(), c.to);
        std::string err;
        EXPECT_FALSE(TryLoadText(json, &err)) << c.fieldInError;
        EXPECT_NE(err.find(c.fieldInError), std::string::npos) << err;
    }
}

}  // namespace
}  // namespace salon
