/*
 * Raises button names on C_Button's click event and checks what UIController makes of them: the
 * selected tool, the page, the character, the sounds and the host calls. The effects are read from
 * the recorded events, which setup and earlier presses also fill, so tests clear them before the
 * press they examine. One test taps a real arrow sprite instead, and the last follows the
 * subscription through disabling, StartGame and a scene change.
 */
#include "game/flow/UIController.h"

#include "game/flow/C_Button.h"
#include "game/flow/C_ButtonMoving.h"
#include "tests/game/flow/FlowScene.h"

namespace salon {
namespace {

class UIControllerTest : public test::FlowFixture {
protected:
    // The bootstrapped scene with character 1 in play.
    void InPlay() {
        // LoadFlow comes first because it builds the scene that manager belongs to. Clearing last
        // keeps the start's own sounds and steps out of the tests' lists.
        LoadFlow(true);
        manager->StartPlayGame(1);
        events.clear();
    }
    // Invoking the event directly skips sprites, colliders and cameras, so a name can be sent
    // whether or not its button is on screen.
    void Press(const char* name) { C_Button::OnClicked.Invoke(name); }
};

TEST_F(UIControllerTest, ToolNamesSelectTheirIdAndAskForTheirChoiceSound) {
    struct Row {
        const char* name;
        int32_t id;
        std::vector<std::string> sounds;
    } rows[] = {
        {"Shampoo", 0, {"Click:ui_02"}},
        {"Shower", 1, {"Click:ui_04"}},
        {"Scisors", 5, {"Click:ui_05"}},
        {"HairGrow", 6, {"Click:ui_06"}},
        {"Shaver", 7, {}},
        {"CurlerBig", 8, {"Click:ui_04"}},
        {"Straitener", 10, {"Click:ui_04"}},
        {"Thumb0", 11, {"Click:ui_07"}},
        {"Thumb9", 20, {"Click:ui_07"}},
    };
    InPlay();
    for (const Row& r : rows) {
        events.clear();
        Press(r.name);
        EXPECT_EQ(tools->idInstrument, r.id) << r.name;
        // The list must hold exactly this id, so the icon raised by the previous row has to be
        // lowered again.
        EXPECT_EQ(RaisedIcons(), std::vector<int>{r.id}) << r.name;
        EXPECT_EQ(Sounds(), r.sounds) << r.name;
    }
    // The sound number skips the shaver and gives every colour 10.
    const int32_t expected[21] = {0,  1,  2,  3,  4,  5,  6,  -1, 7,  8, 9,
                                  10, 10, 10, 10, 10, 10, 10, 10, 10, 10};
    // The sound number is not the clip's number: Shampoo gives 0 and plays ui_02, while CurlerBig,
    // id 8, gives 7 and plays ui_04.
    for (int32_t id = 0; id < 21; ++id) EXPECT_EQ(UIController::ChoiceSoundOf(id), expected[id]);
    EXPECT_EQ(UIController::ChoiceSoundOf(21), -1);
}

TEST_F(UIControllerTest, UnknownNamesAndQuitDoNothing) {
    InPlay();
    // Starting from tool 4 lets the loop notice both a cleared tool and a newly chosen one.
    manager->SelectionInstrument(4);
    // Matching is exact: lower-case home is not Home, and Player_6 and Thumb10 lie one past the
    // last valid number. Taking Thumb10 as Thumb1 would select tool 12.
    for (const char* name : {"home", "Quit", "", "comb", "Player_6", "Thumb10"}) {
        Press(name);
        EXPECT_TRUE(events.empty()) << name;
        EXPECT_EQ(tools->idInstrument, 4) << name;
        EXPECT_TRUE(manager->start) << name;
        EXPECT_EQ(scroll->index, 0) << name;
    }
}

TEST_F(UIControllerTest, CharacterButtons) {
    LoadFlow(true);
    for (int i = 0; i < 60; ++i) Frames(1);
    events.clear();
    Press("Player_4");
    EXPECT_TRUE(manager->start);
    EXPECT_TRUE(Shown("Stage/Players/Player_4"));
    std::vector<std::string> s = Sounds();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0], "Click:ui_00");
    // The voice is picked at random from three clips, so any one of them is accepted.
    EXPECT_TRUE(s[1] == "Voice:voice_00" || s[1] == "Voice:voice_01" || s[1] == "Voice:voice_02")
        << s[1];

    Frames(60);  // the play buttons are in
    manager->HomeButton();
    Frames(60);  // the start-screen buttons are in
    events.clear();
    Press("Player_0");  // the camera character: capture, a click and no voice
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Click:ui_00"});
    EXPECT_TRUE(Shown("Stage/Players/Player_0"));
    EXPECT_TRUE(Shown("SideButtons/Shutter"));

    events.clear();
    Press("btCamera");
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Click:ui_13"});
    // The shutter press moves the hair root under the camera character's head; the addresses are
    // compared, so it must be that very node.
    EXPECT_EQ(hairRoot->Node().Parent(), &Find("Stage/Players/Player_0/Head")->Node());
}

TEST_F(UIControllerTest, PhotoSoundsFirstThenPosesAndShowsTheBackdrop) {
    InPlay();
    manager->SelectionInstrument(3);
    // Turning to page 1 beforehand makes the later index 0 prove that the photo returns to the
    // first page. Tool 3 does the same for the deselection.
    scroll->TipDown("ScrollRight");
    events.clear();
    Press("Photo");
    ASSERT_FALSE(Steps().empty());
    EXPECT_EQ(Steps().front(), "sound ui_13");
    EXPECT_EQ(tools->idInstrument, 1000);
    EXPECT_TRUE(RaisedIcons().empty());
    EXPECT_TRUE(Shown("Stage/PhotoBg_1"));  // character 1 poses on the second background
    EXPECT_EQ(FonStartOrder(), Mananger::kOrderPhoto);
    EXPECT_EQ(scroll->index, 0);
    EXPECT_TRUE(manager->start);
    // The pose's sound follows 0.6 s later.
    Frames(40);
    // Forty frames at 60 a second last about 0.67 s, just past the 36 frames of the delay. The
    // shutter sound is still in the list, so only the last entry is compared.
    EXPECT_EQ(Sounds().back(), "Click:ui_03");
}

TEST_F(UIControllerTest, OtherButtons) {
    InPlay();
    Press("Play");
    Press("Info");
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"Click:ui_00", "Click:ui_00"}));
    events.clear();
    Press("TipRight");
    EXPECT_EQ(HostCalls(), std::vector<std::string>{"ADShowNative 101"});
    EXPECT_EQ(scroll->index, 1);
    Press("TipLeft");
    EXPECT_EQ(scroll->index, 0);
    events.clear();
    Press("Home");
    EXPECT_TRUE(Shown("FonStart"));
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Click:ui_00"});
}

TEST_F(UIControllerTest, AnArrowSpritePressReachesThePageScroller) {
    LoadFlow(true);
    // The tap has to find the sprite's collider and raise its command name, and must end in the
    // same page step and host call as a direct TipRight.
    Tap(Find("PageArrows/ArrowRight")->Node().Position().XY());
    EXPECT_EQ(scroll->index, 1);
    EXPECT_EQ(HostCalls(), std::vector<std::string>{"ADShowNative 101"});
}

TEST_F(UIControllerTest, DisablingUnsubscribesAndReenablingDoesNot) {
    LoadFlow(true);
    auto* ui = Get<UIController>("Systems/UIController");
    ui->SetEnabled(false);
    EXPECT_EQ(C_Button::OnClicked.Count(), 0u);
    ui->SetEnabled(true);
    EXPECT_EQ(C_Button::OnClicked.Count(), 0u);
    Press("TipRight");
    EXPECT_EQ(scroll->index, 0);
    // StartGame is what subscribes again; enabling the component alone leaves the page at 0.
    ui->StartGame();
    Press("TipRight");
    EXPECT_EQ(scroll->index, 1);
    // Leaving the scene takes the subscription away with the dispatcher.
    LoadText("{\"objects\": []}", "Other");
    // The event is static and outlives the scene, so a handler left behind would be called on a
    // destroyed dispatcher.
    EXPECT_EQ(C_Button::OnClicked.Count(), 0u);
}

}  // namespace
}  // namespace salon
