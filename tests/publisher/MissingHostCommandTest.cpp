// A host that lacks any one command never holds up play. A child's whole way through the shipped
// scenes (splash, menu, its panels and the parent's gate, a video character, play, page arrow,
// photo, Home, back to the menu) is walked once per missing command: every step still answers, and
// each call of the missing command leaves exactly one error in the trace.
#include <string>

#include "app/DesktopHost.h"
#include "game/flow/CameraScroll.h"
#include "game/flow/Mananger.h"
#include "platform/GameObject.h"
#include "tests/support/HostTrace.h"

namespace salon {
namespace {

class MissingHostCommand : public test::HostTraceFixture,
                           public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        HostTraceFixture::SetUp();
        DesktopHostOptions options;
        options.autoAnswer = true;
        if (*GetParam()) options.missing = {GetParam()};
        host::SetBackend(std::make_unique<DesktopHost>(options));
    }
    void TearDown() override {
        host::Shutdown();
        HostTraceFixture::TearDown();
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    // A finger tap on a shown object, then time for what it starts (slides, answers).
    void Press(const char* name, float then = 1) {
        std::string why;
        ASSERT_TRUE(Click(name, &why)) << why;
        Seconds(then);
    }
    // The grown-up's two-second hold on the parent's gate that a button leading out opened.
    void PassGate() {
        ASSERT_TRUE(Shown("ParentGate")) << "the button asks the parent's gate first";
        Vector3 spot = Find("ParentGate/Spot")->Node().Position();
        Down({spot.x, spot.y});
        Seconds(2.1f);
        Up();
        EXPECT_FALSE(Shown("ParentGate"));
    }
    // A grown-up holds the gate's spot until the guarded command runs.
    void PassParentGate() {
        ASSERT_TRUE(Shown("ParentGate")) << "the parent's gate opens first";
        Vector3 spot = Find("ParentGate/Spot")->Node().Position();
        Hold({spot.x, spot.y}, 150);
        Up();
        Seconds(1);
        EXPECT_FALSE(Shown("ParentGate"));
    }
    bool Shown(const char* path) {
        GameObject* o = Find(path);
        return o && o->ActiveInHierarchy();
    }
    int Calls(const std::string& command) const {
        int n = 0;
        for (auto& [c, arg] : HostCalls()) n += c == command;
        return n;
    }
};

TEST_P(MissingHostCommand, TheChildsWayThroughTheGameNeverStops) {
    const std::string missing = GetParam();
    LoadScene("Splash");
    Seconds(3.2f);
    ASSERT_EQ(scenes::ActiveName(), "Menu") << "the splash moves on";
    Seconds(1);

    Press("QuitButton");
    EXPECT_TRUE(Shown("ExitPanel")) << "the exit question opens";
    Press("No");
    EXPECT_FALSE(Shown("ExitPanel"));
    // The info buttons the channel allows (all of them, unless the channel cannot be asked).
    for (const char* info : {"PolicyButton", "MoreButton"})
        if (Shown((std::string("InfoView/") + info).c_str())) {
            Press(info, 0);
            PassGate();
        }
    if (Shown("InfoView/LogoutButton")) {
        Press("LogoutButton", 0);
        PassGate();
        EXPECT_TRUE(Shown("LogoutPanel"));
        Press("Yes");
        Press("No");
        EXPECT_FALSE(Shown("LogoutPanel"));
    }

    Press("PlayButton");
    ASSERT_EQ(scenes::ActiveName(), "Scenes_0") << "Play opens the game";
    auto* manager = Find("Systems/Mananger")->GetComponent<Mananger>();
    Press("Right_0", 3);  // character 3 is behind a video
    if (missing == "TestADShowVideo") {
        EXPECT_FALSE(manager->start) << "no video, no unlock";
        Press("Left_1");
    }
    EXPECT_TRUE(manager->start) << "a character is in play";
    EXPECT_TRUE(Shown("SideButtons/Back"));

    Press("ArrowRight");
    EXPECT_EQ(Find("Systems/Scroll")->GetComponent<CameraScroll>()->index, 1);
    Press("Photo");
    Press("Back");
    EXPECT_TRUE(Shown("SideButtons/Left_1")) << "Home shows the characters again";
    Press("Quit");
    ASSERT_EQ(scenes::ActiveName(), "Menu") << "Quit goes back to the menu";

    Press("QuitButton");
    Press("Yes");  // asks the host to end the game; with that command missing, nothing happens

    const int calls = missing.empty() ? 0 : Calls(missing);
    EXPECT_EQ(Count("error"), calls);
    if (!missing.empty()) {
        EXPECT_GT(calls, 0) << "the command is on the child's way";
    }
}

INSTANTIATE_TEST_SUITE_P(EachCommand, MissingHostCommand,
                         ::testing::Values("", "ADShowNative", "TestADShowNative",
                                           "TestADInterstitial", "TestADShowVideo",
                                           "showIconNavtive", "ADShowAlert", "ADShowQuit",
                                           "ADShowMoreExciting", "YinSiZhengCe", "onReady",
                                           "onChannelInfo", "onLogout"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return *info.param ? std::string(info.param) : std::string("None");
                         });

}  // namespace
}  // namespace salon
