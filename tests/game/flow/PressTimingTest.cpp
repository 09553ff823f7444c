// Presses at every moment: whatever the host's delay and whenever the child taps, no answer is
// lost or taken by another request, the advert icons obey the channel for good, a video answer
// goes to the press that asked for it and only while it still fits, a press during a slide ends
// on a screen with its buttons, and every new game starts on page 0 with that page's colliders
// and arrows. All on the shipped scenes.
#include <memory>
#include <string>
#include <vector>

#include "app/DesktopHost.h"
#include "game/flow/C_ButtonMoving.h"
#include "game/flow/CameraScroll.h"
#include "game/flow/Mananger.h"
#include "game/flow/UIPanel.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Trace.h"
#include "tests/support/RuntimeFixture.h"

namespace salon {
namespace {

class PressTiming : public test::RuntimeFixture {
protected:
    void TearDown() override {
        host::Shutdown();
        RuntimeFixture::TearDown();
    }
    // A new run with a host that answers by itself after `channelDelay` seconds.
    void Fresh(double channelDelay, const std::string& channelJson = "") {
        host::Shutdown();
        RuntimeFixture::TearDown();
        RuntimeFixture::SetUp();
        DesktopHostOptions options;
        options.autoAnswer = true;
        options.channelDelay = channelDelay;
        options.channelJson = channelJson;
        host::SetBackend(std::make_unique<DesktopHost>(options));
        alerts.clear();
        runtime::SetTraceWriter([this](std::string_view line) {
            if (line.find("\"command\":\"ADShowAlert\"") != std::string_view::npos)
                alerts.emplace_back(line);
        });
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    bool Shown(const std::string& path) {
        GameObject* o = Find(path);
        return o && o->ActiveInHierarchy();
    }
    void ClickOrFail(const char* name) {
        std::string why;
        EXPECT_TRUE(Click(name, &why)) << why;
    }
    std::vector<std::string> alerts;
};

TEST_F(PressTiming, NoChannelRequestTakesAnothersAnswerWhateverTheDelay) {
    for (double delay : {0.0, 0.2, 1.0, 2.0}) {
        for (int frame = 0; frame < 60; ++frame) {
            SCOPED_TRACE(testing::Message() << "answers after " << delay << " s, Quit pressed "
                                            << "on frame " << frame);
            Fresh(delay);
            LoadScene("Menu");
            Frames(frame);
            ClickOrFail("QuitButton");
            Seconds(static_cast<float>(delay) + 1.2f);
            EXPECT_TRUE(Shown("ExitPanel")) << "the exit question opens";
            EXPECT_TRUE(Shown("InfoView/PolicyButton")) << "the info view has its answer";
            EXPECT_TRUE(Shown("AdIcons/AdIcon_0") && Shown("AdIcons/AdIcon_1"))
                << "the icons have theirs";
            if (HasFailure()) return;
        }
    }
}

TEST_F(PressTiming, AnAnswerThatHidesTheAdvertIconsHidesThemForGood) {
    for (double delay : {0.0, 0.2, 1.0, 2.0}) {
        SCOPED_TRACE(testing::Message() << "answers after " << delay << " s");
        Fresh(delay, R"({"channelName": "vivo", "showAdIcon": false})");
        LoadScene("Menu");
        Seconds(static_cast<float>(delay) + 0.2f);
        for (int i = 0; i < 3; ++i) {  // long after the pop-in has ended
            EXPECT_FALSE(Shown("AdIcons/AdIcon_0"));
            EXPECT_FALSE(Shown("AdIcons/AdIcon_1"));
            Seconds(1);
        }
    }
}

TEST_F(PressTiming, TwoQuickTapsOnAVideoCharacterStartItAfterTheOneVideo) {
    Fresh(0.2);
    LoadScene("Scenes_0");
    Seconds(1);
    auto* panel = Get<UIPanel>("Systems/UIPanel");
    panel->Player(3);
    Frames(1);
    panel->Player(3);  // the second tap, before the video covers the screen
    Seconds(2.5f);
    EXPECT_TRUE(Find("Stage/Players/Player_3")->ActiveSelf());
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("Congratulations"), std::string::npos) << alerts[0];
}

TEST_F(PressTiming, ALateVideoAnswerNeverPutsASecondCharacterOnScreen) {
    struct Case {
        const char* then;  // what the child does while the video answer is on its way
        const char* method;
    } cases[] = {{"Left_1", "callMsg"}, {"Left_1", "callFail"}, {"Left_0", "callMsg"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.then << " then " << c.method);
        RuntimeFixture::TearDown();
        RuntimeFixture::SetUp();  // no host: nothing answers by itself
        alerts.clear();
        runtime::SetTraceWriter([this](std::string_view line) {
            if (line.find("\"command\":\"ADShowAlert\"") != std::string_view::npos)
                alerts.emplace_back(line);
        });
        LoadScene("Scenes_0");
        Seconds(1);
        Get<UIPanel>("Systems/UIPanel")->Player(4);
        ClickOrFail(c.then);
        Seconds(1);
        runtime::DeliverHostMessage("ClientIdeObject", c.method, "late");
        Frames(2);
        EXPECT_FALSE(Find("Stage/Players/Player_4")->ActiveSelf());
        EXPECT_TRUE(alerts.empty()) << alerts.front();
    }
}

TEST_F(PressTiming, APressDuringASlideEndsOnAScreenWithItsButtons) {
    const char* startButtons[] = {"Quit",    "Left_0",  "Left_1", "Left_2",
                                  "Right_0", "Right_1", "Right_2"};
    for (int frame = 0; frame < 45; ++frame) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        RuntimeFixture::TearDown();
        RuntimeFixture::SetUp();
        LoadScene("Scenes_0");
        // A character chosen while the start-screen buttons slide in (from the first frame on,
        // which starts the scene).
        Frames(frame + 1);
        Get<UIPanel>("Systems/UIPanel")->Player(1);
        Seconds(2);
        EXPECT_TRUE(Shown("SideButtons/Back") && Shown("SideButtons/Photo"));
        EXPECT_NEAR(Find("SideButtons/Back")->Node().Position().x, 98, 0.01f);
        EXPECT_NEAR(Find("SideButtons/Photo")->Node().Position().x, 102, 0.01f);
        EXPECT_FALSE(Shown("SideButtons/Quit"));
        EXPECT_LT(Find("SideButtons/Left_1")->Node().Position().x, 95) << "slid away";
        // Home while they slide out again.
        Get<UIPanel>("Systems/UIPanel")->Home();
        Seconds(1.5f);
        Get<UIPanel>("Systems/UIPanel")->Player(1);
        Frames(frame);
        Get<UIPanel>("Systems/UIPanel")->Home();
        Seconds(2);
        for (const char* b : startButtons) EXPECT_TRUE(Shown(std::string("SideButtons/") + b)) << b;
        EXPECT_NEAR(Find("SideButtons/Left_1")->Node().Position().x, 99, 0.01f);
        EXPECT_NEAR(Find("SideButtons/Right_1")->Node().Position().x, 101.1f, 0.01f);
        EXPECT_FALSE(Shown("SideButtons/Back"));
        if (HasFailure()) return;
    }
}

TEST_F(PressTiming, EveryNewGameStartsOnPageZeroWithItsCollidersAndArrows) {
    RuntimeFixture::TearDown();
    RuntimeFixture::SetUp();
    LoadScene("Scenes_0");
    Seconds(1);
    auto* panel = Get<UIPanel>("Systems/UIPanel");
    auto* scroll = Get<CameraScroll>("Systems/Scroll");
    // A strand, found before play moves the hair under the character's head.
    ASSERT_NE(Find("HairRoot"), nullptr);
    const GameObject& strand = Find("HairRoot")->Node().Children().front()->Owner();
    for (const char* how : {"Home", "photo, then Home"}) {
        SCOPED_TRACE(how);
        panel->Player(1);
        Seconds(1.5f);
        for (int i = 0; i < 6; ++i) {
            ClickOrFail("ArrowRight");
            Seconds(0.3f);
        }
        ASSERT_EQ(scroll->index, 6);
        if (std::string(how) != "Home") {
            panel->Photo();
            Seconds(1);
        }
        panel->Home();
        Seconds(1.5f);
        panel->Player(1);
        Seconds(1.5f);
        EXPECT_EQ(scroll->index, 0);
        EXPECT_TRUE(strand.GetComponent<BoxCollider2D>()->Enabled()) << "hair colliders on";
        EXPECT_FALSE(Get<BoxCollider2D>("Game/Table/Decor/Slot_Hat_0/Hat_0")->Enabled())
            << "decoration colliders off";
        EXPECT_TRUE(Get<SpriteRenderer>("PageArrows/RightEdge/ArrowRight")->Enabled());
        EXPECT_TRUE(Get<BoxCollider2D>("PageArrows/RightEdge/ArrowRight")->Enabled());
        ClickOrFail("ArrowRight");
        Seconds(0.3f);
        EXPECT_EQ(scroll->index, 1) << "the right arrow answers at once";
        panel->Home();
        Seconds(1.5f);
    }
}

}  // namespace
}  // namespace salon
