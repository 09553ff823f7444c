/*
 * Drives the splash, exit and logout panels in small scenes built from JSON and compares the
 * commands they send to the host, in order. The exit panel waits for a channel answer, which the
 * tests play back with DeliverHostMessage; the splash depends on frames alone, and the logout
 * panel on neither. Expected calls are name and argument pairs, with an empty string where there
 * is no argument.
 */
#include "game/flow/ExitPanel.h"
#include "game/flow/LogoutPanel.h"
#include "platform/Time.h"
#include "tests/support/HostTrace.h"

namespace salon {
namespace {

using Calls = std::vector<std::pair<std::string, std::string>>;
using Panels = test::HostTraceFixture;

TEST_F(Panels, SplashMovesOnAfterThreeRealSecondsEvenWhenTimeStands) {
    // A menu scene file must exist for the load; the shipped one is used.
    LoadText(R"({"objects": [{"name": "Splash", "components": [{"type": "StartPanel"}]}]})",
             "Splash");
    time::SetTimeScale(0);
    Frames(1);
    EXPECT_EQ(HostCalls(), (Calls{{"ADShowNative", "102"}}));
    Frames(170);  // 2.83 s
    EXPECT_EQ(scenes::ActiveName(), "Splash");
    EXPECT_EQ(HostCalls().size(), 1u);
    // 1 + 170 + 12 frames make 183, or 3.05 s at 60 a second, just past the three-second mark.
    Frames(12);
    EXPECT_EQ(scenes::ActiveName(), "Menu");
    auto calls = HostCalls();
    // At least two, since the loaded menu may add calls of its own; stopping here keeps calls[1]
    // in range.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[1], std::make_pair(std::string("ADShowNative"), std::string("144")));
}

// Both panels start inactive, so an active one later was shown by its own code.
constexpr const char* kPanels = R"({"objects": [
    {"name": "ClientIdeObject", "components": [{"type": "ClientIdeMessage"}]},
    {"name": "Exit", "active": false, "components": [{"type": "ExitPanel"}]},
    {"name": "Logout", "active": false, "components": [{"type": "LogoutPanel"}]}]})";

TEST_F(Panels, ExitPanelShowsOnEveryAnswerAndQuitLeavesItShown) {
    LoadText(kPanels);
    lines.clear();
    auto* exit = Find("Exit")->GetComponent<ExitPanel>();
    exit->ShowPanel();
    exit->ShowPanel();
    // Both requests are still waiting for the channel, so nothing is shown yet.
    EXPECT_FALSE(Find("Exit")->ActiveSelf());
    runtime::DeliverHostMessage("ClientIdeObject", "callChannel", R"({"channelName": "vivo"})");
    EXPECT_TRUE(Find("Exit")->ActiveSelf());
    exit->QuitGame();
    EXPECT_TRUE(Find("Exit")->ActiveSelf());
    // One answer reaches both requests: each shows the panel with its placement.
    EXPECT_EQ(HostCalls(), (Calls{{"onChannelInfo", ""},
                                  {"onChannelInfo", ""},
                                  {"ADShowNative", "101"},
                                  {"ADShowNative", "101"},
                                  {"ADShowQuit", ""}}));
    exit->HidePanel();
    EXPECT_FALSE(Find("Exit")->ActiveSelf());
}

TEST_F(Panels, ExitPanelOnOppoNeverShows) {
    LoadText(kPanels);
    Find("Exit")->GetComponent<ExitPanel>()->ShowPanel();
    runtime::DeliverHostMessage("ClientIdeObject", "callChannel", R"({"channelName": "oppo"})");
    EXPECT_FALSE(Find("Exit")->ActiveSelf());
    // On this channel the answer leads straight to the quit command instead of the panel.
    EXPECT_EQ(HostCalls().back(), std::make_pair(std::string("ADShowQuit"), std::string()));
}

TEST_F(Panels, LogoutPanelShowsAtOnce) {
    LoadText(kPanels);
    lines.clear();
    auto* logout = Find("Logout")->GetComponent<LogoutPanel>();
    logout->ShowPanel();
    EXPECT_TRUE(Find("Logout")->ActiveSelf());
    logout->LogoutGame();
    logout->HidePanel();
    EXPECT_FALSE(Find("Logout")->ActiveSelf());
    EXPECT_EQ(HostCalls(),
              (Calls{{"ADShowNative", "101"}, {"onLogout", ""}, {"ADShowNative", "106"}}));
}

}  // namespace
}  // namespace salon
