/*
 * Checks which host command and argument each AdShow placement sends, and how channel answers
 * steer the quit question, the ad icons and the info view. A test calls a placement or loads a
 * small scene from JSON text, then plays the host's part by delivering callChannel text to
 * ClientIdeObject. The traced calls are compared as a whole list, so an extra call or a changed
 * order fails too. Where an answer matters, the request has to be made first, because an answer
 * goes to the requests already waiting.
 */
#include "publisher/AdShow.h"

#include "game/localisation/LanguageManager.h"
#include "publisher/AdShowIcon.h"
#include "publisher/AdShowView.h"
#include "publisher/ClientIde.h"
#include "publisher/ClientIdeMessage.h"
#include "publisher/ClientIdeSystem.h"
#include "tests/support/HostTrace.h"

namespace salon {
namespace {

using Calls = std::vector<std::pair<std::string, std::string>>;

class Placements : public test::HostTraceFixture {
protected:
    void SetUp() override {
        HostTraceFixture::SetUp();
        LoadText(R"({"objects": [
            {"name": "ClientIdeObject", "components": [{"type": "ClientIdeMessage"}]}]})");
        // Loading the receiver traces its onReady call, which would otherwise head the list that
        // each test compares.
        lines.clear();
    }
    void Host(const char* method, const std::string& text) {
        runtime::DeliverHostMessage("ClientIdeObject", method, text);
    }
};

TEST_F(Placements, EachMomentSendsItsCommand) {
    struct Row {
        void (*place)();
        const char* command;
        const char* arg;
    };
    const Row rows[] = {
        {&AdShow::AdCom, "ADShowNative", "101"},
        {&AdShow::AdLoad, "ADShowNative", "102"},
        {&AdShow::AdWin, "TestADShowNative", "103"},
        {&AdShow::AdLost, "TestADShowNative", "104"},
        {&AdShow::AdLevelChoose, "ADShowNative", "105"},
        {&AdShow::AdHome, "ADShowNative", "106"},
        {&AdShow::AdStartToGame, "ADShowNative", "110"},
        {&AdShow::AdLoadEnd, "ADShowNative", "144"},
        {&AdShow::AdQuit, "ADShowQuit", ""},
        {&AdShow::AdLogout, "onLogout", ""},
        {&AdShow::AdYscl, "YinSiZhengCe", ""},
        {&AdShow::AdMore, "ADShowMoreExciting", ""},
    };
    for (const Row& r : rows) {
        // Without this, the calls of earlier rows would pile up and the one-entry comparison would
        // fail from the second row on.
        lines.clear();
        r.place();
        EXPECT_EQ(HostCalls(), (Calls{{r.command, r.arg}})) << r.command << " " << r.arg;
    }
}

// AdWin accounts for the first entry alone, so AdPause sends the other two: native placement 101,
// then the interstitial.
TEST_F(Placements, PhotoButtonPlacementsInOrder) {
    AdShow::AdWin();
    AdShow::AdPause();
    EXPECT_EQ(
        HostCalls(),
        (Calls{{"TestADShowNative", "103"}, {"ADShowNative", "101"}, {"TestADInterstitial", ""}}));
}

TEST_F(Placements, AlertFollowsTheLanguage) {
    AdShow::AdAlert("你好", "Hello");
    // The language is read at each call: the same two texts give the second one before this line
    // and the first one after it.
    LanguageManager::mLanguage = Language::Chinese;
    AdShow::AdAlert("你好", "Hello");
    EXPECT_EQ(HostCalls(), (Calls{{"ADShowAlert", "Hello"}, {"ADShowAlert", "你好"}}));
}

// AdQuitFrom sends onChannelInfo and decides only when the answer comes. For huawei it runs the
// given callback, so shown becomes 1; for oppo it sends ADShowQuit instead and shown stays 1.
TEST_F(Placements, QuitFromAsksTheChannelFirst) {
    int shown = 0;
    AdShow::AdQuitFrom([&] { ++shown; });
    Host("callChannel", R"({"channelName": "huawei"})");
    EXPECT_EQ(shown, 1);
    AdShow::AdQuitFrom([&] { ++shown; });
    Host("callChannel", R"({"channelName": "oppo"})");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(HostCalls(),
              (Calls{{"onChannelInfo", ""}, {"onChannelInfo", ""}, {"ADShowQuit", ""}}));
}

TEST_F(Placements, AdIconsHiddenOnceStayHidden) {
    LoadText(R"({"objects": [
        {"name": "Icon_0", "components": [{"type": "AdShowIcon"}]},
        {"name": "Icon_1", "components": [{"type": "AdShowIcon"}]}]})",
             "Menu");
    Frames(1);  // both icons ask; the later request holds the one channel slot
    EXPECT_EQ(HostCalls(), (Calls{{"onChannelInfo", ""}, {"onChannelInfo", ""}}));
    Host("callChannel", R"({"showAdIcon": false})");
    EXPECT_FALSE(Find("Icon_0")->ActiveSelf());
    EXPECT_FALSE(Find("Icon_1")->ActiveSelf());
    // A later answer finds no shown icon to switch on again.
    ClientIdeSystem::Control(ClientIde::ChannelInfo, ChannelCallback([](const ChannelObj& ch) {
                                 // Passing false leaves inactive icons out of the search. Both
                                 // were hidden by the first answer, which also used up their own
                                 // requests, so showAdIcon true reaches no icon here.
                                 for (AdShowIcon* i : scenes::FindAll<AdShowIcon>(false))
                                     i->ChengeShow(ch.showAdIcon);
                             }));
    Host("callChannel", R"({"showAdIcon": true})");
    EXPECT_FALSE(Find("Icon_0")->ActiveSelf());
}

TEST_F(Placements, InfoViewShowsAndFillsTheMail) {
    LoadText(R"({"objects": [
        {"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
            {"name": "Mail", "components": [{"type": "UiRect"}, {"type": "UiText"}]}]},
        {"name": "Policy", "components": [{"type": "BoxCollider2D"}, {"type": "UiButton",
            "fields": {"target": "View", "component": "AdShowView", "operation": "OnClickPolicyButton"}}]},
        {"name": "More", "components": [{"type": "BoxCollider2D"}, {"type": "UiButton",
            "fields": {"target": "View", "component": "AdShowView", "operation": "OnClickMoreButton"}}]},
        {"name": "View", "components": [{"type": "AdShowView", "fields": {
            "policyButton": "Policy", "moreButton": "More", "emailText": "Canvas/Mail"}}]}]})",
             "Menu");
    // The view has to make its channel request in this frame, or the answer below would find
    // nothing waiting.
    Frames(1);
    // Set after the view has started and before the answer, which shows that the mail label takes
    // the language current when the text is filled in.
    LanguageManager::mLanguage = Language::Chinese;
    // Each flag drives its own object: ysclBtn the policy button, moreGames the more button,
    // showMail the mail text. Mixed values would expose a flag wired to the wrong one.
    Host("callChannel",
         R"({"ysclBtn": true, "moreGames": false, "showMail": false, "mail": "help@example.org"})");
    EXPECT_TRUE(Find("Policy")->ActiveSelf());
    EXPECT_FALSE(Find("More")->ActiveSelf());
    GameObject* mail = Find("Canvas/Mail");
    EXPECT_FALSE(mail->ActiveSelf());  // hidden, but its text is still set
    EXPECT_EQ(mail->GetComponent<UiText>()->text, "客服邮箱:help@example.org");
}

}  // namespace
}  // namespace salon
