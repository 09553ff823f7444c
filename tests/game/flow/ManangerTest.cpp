/*
 * Takes Mananger through the start screen, play, photo and character capture, and after each call
 * checks what the other components were left with: tool id, raised icons, page, shown objects and
 * the parent of hair and decorations. Each test loads the scene with its bootstrap, so the
 * start-up under test is the one the bootstrap performs. The state that ties the steps together is
 * the manager's start flag: tool choices are ignored until it is set, and going home or taking a
 * photo leaves it set. The last test passes ids outside the scene and compares state dumps taken
 * around each call.
 */
#include "game/flow/Mananger.h"

#include <functional>
#include <string>
#include <vector>

#include "game/flow/C_Button.h"
#include "game/flow/C_ButtonMoving.h"
#include "game/stage/PlayerController.h"
#include "tests/game/flow/FlowScene.h"

namespace salon {
namespace {

class ManangerTest : public test::FlowFixture {
protected:
    Transform* Head(int id) {
        // Gives the address of the scene's own Transform, so that comparing it with Parent()
        // checks identity, not equal position.
        return &Find("Stage/Players/Player_" + std::to_string(id) + "/Head")->Node();
    }
    // Runs frames until the start-screen buttons are in.
    void UntilShown() {
        // The limit of 200 frames keeps a slide that never finishes from hanging the test; the
        // assertion below then reports it. A failed ASSERT here leaves only this helper, and the
        // calling test goes on.
        for (int i = 0; i < 200 && C_ButtonMoving::m_isVisible != 2; ++i) Frames(1);
        ASSERT_EQ(C_ButtonMoving::m_isVisible, 2u);
    }
};

TEST_F(ManangerTest, BootstrapLeavesTheStartScreen) {
    LoadFlow(true);
    EXPECT_FALSE(manager->start);
    EXPECT_FALSE(saund->work);
    // 1000 is the id for "no tool"; real tools are 0 to 20.
    EXPECT_EQ(tools->idInstrument, 1000);
    EXPECT_TRUE(RaisedIcons().empty());
    EXPECT_EQ(scroll->index, 0);
    EXPECT_TRUE(Shown("FonStart"));
    EXPECT_EQ(FonStartOrder(), 100);
    EXPECT_FALSE(Shown("Stage/Chair"));
    EXPECT_FALSE(PressAreaOn());
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(Shown(("Stage/Players/Player_" + std::to_string(i)).c_str()));
    // The dispatcher listens exactly once; the start-screen buttons are sliding
    // in.
    EXPECT_EQ(C_Button::OnClicked.Count(), 1u);
    EXPECT_EQ(C_ButtonMoving::mc_this, Get<C_ButtonMoving>("Systems/Slides"));
    EXPECT_TRUE(Shown("SideButtons/Quit"));
    EXPECT_FALSE(Shown("SideButtons/Back"));
    EXPECT_EQ(C_ButtonMoving::m_isVisible, 0u);
    UntilShown();
}

TEST_F(ManangerTest, ToolChoiceWaitsForACharacterInPlay) {
    LoadFlow(true);
    // Tries both ways in, the direct call and the named button, while start is still false.
    // Neither may change the tool, raise an icon or play a sound.
    manager->SelectionInstrument(5);
    C_Button::OnClicked.Invoke("Comb");
    EXPECT_EQ(tools->idInstrument, 1000);
    EXPECT_TRUE(RaisedIcons().empty());
    EXPECT_TRUE(Sounds().empty());

    manager->StartPlayGame(2);
    EXPECT_TRUE(manager->start);
    manager->SelectionInstrument(8);
    // Choosing 5 while 8 is raised must lower 8, which is why the list below holds a single id.
    manager->SelectionInstrument(5);
    EXPECT_EQ(RaisedIcons(), std::vector<int>{5});
    EXPECT_EQ(tools->idInstrument, 5);
    manager->SelectionInstrument(1000);
    EXPECT_TRUE(RaisedIcons().empty());
    EXPECT_EQ(tools->idInstrument, 1000);
}

TEST_F(ManangerTest, PlayParentsHairAndDecorationsToTheHeadWithoutMovingThem) {
    LoadFlow(true);
    // Taken before the change of parent. The scene puts the head at (6, 1), so hair at (0, 1) that
    // merely kept its local offset would jump to (6, 2).
    Vector3 hair = hairRoot->Node().Position();
    Vector3 decor = decorPoint->Node().Position();
    manager->StartPlayGame(3);
    EXPECT_EQ(hairRoot->Node().Parent(), Head(3));
    EXPECT_EQ(decorPoint->Node().Parent(), Head(3));
    Vector3 h = hairRoot->Node().Position(), d = decorPoint->Node().Position();
    EXPECT_NEAR(h.x, hair.x, 1e-5);
    EXPECT_NEAR(h.y, hair.y, 1e-5);
    EXPECT_NEAR(d.x, decor.x, 1e-5);
    EXPECT_NEAR(d.y, decor.y, 1e-5);
    EXPECT_TRUE(hairRoot->ActiveSelf());
    EXPECT_TRUE(decorPoint->ActiveSelf());
    EXPECT_TRUE(Shown("Stage/Players/Player_3"));
    EXPECT_TRUE(Shown("Stage/Chair"));
    EXPECT_FALSE(Shown("FonStart"));
    EXPECT_TRUE(PressAreaOn());
    EXPECT_TRUE(saund->work);
}

TEST_F(ManangerTest, HomeReturnsToTheStartScreenButKeepsStart) {
    LoadFlow(true);
    UntilShown();
    manager->StartPlayGame(1);
    Frames(60);  // play buttons in
    // Leaves page 0 first, so that the index of 0 checked below shows a real reset.
    scroll->TipDown("ScrollRight");
    manager->HomeButton();
    EXPECT_TRUE(manager->start);
    EXPECT_FALSE(saund->work);
    EXPECT_EQ(scroll->index, 0);
    EXPECT_TRUE(Shown("FonStart"));
    EXPECT_EQ(FonStartOrder(), 100);
    EXPECT_FALSE(Shown("Stage/Chair"));
    EXPECT_FALSE(Shown("Stage/Players/Player_1"));
    EXPECT_FALSE(PressAreaOn());
    EXPECT_TRUE(Shown("SideButtons/Quit"));  // the start-screen buttons slide in again
    // With start still true a tool press is taken on the start screen.
    manager->SelectionInstrument(6);
    EXPECT_EQ(tools->idInstrument, 6);
    EXPECT_EQ(RaisedIcons(), std::vector<int>{6});
}

TEST_F(ManangerTest, PageChangePutsTheToolAwayInPlayOrNot) {
    LoadFlow(true);
    // Set by hand together with the icon, because SelectionInstrument would ignore the choice
    // while start is false.
    tools->idInstrument = 7;  // as left over from an earlier game
    Icon(7)->ActivInstrument();
    scroll->TipDown("ScrollRight");
    EXPECT_EQ(tools->idInstrument, 1000);
    EXPECT_TRUE(RaisedIcons().empty());

    manager->StartPlayGame(4);
    manager->SelectionInstrument(5);
    // Drops the events of starting play and choosing the tool, so Steps() holds only those of the
    // page turn.
    events.clear();
    scroll->TipDown("ScrollRight");
    EXPECT_EQ(tools->idInstrument, 1000);
    EXPECT_TRUE(RaisedIcons().empty());
    // The play scene's page animation and the page-turn click.
    EXPECT_EQ(Steps(), (std::vector<std::string>{"anim ScrollRight", "sound ui_01"}));
}

TEST_F(ManangerTest, CameraCharacterCaptureAndShutter) {
    LoadFlow(true);
    UntilShown();
    manager->StartScreenChot();
    EXPECT_FALSE(manager->start);
    EXPECT_FALSE(saund->work);
    EXPECT_FALSE(Shown("PageArrows"));
    EXPECT_FALSE(Shown("FonStart"));
    EXPECT_TRUE(Shown("Stage/Players/Player_0"));
    EXPECT_TRUE(Shown("SideButtons/Shutter"));
    EXPECT_TRUE(Shown("Stage/Mask"));
    Frames(60);

    manager->StopScreenchot();
    EXPECT_TRUE(manager->start);
    EXPECT_TRUE(saund->work);
    EXPECT_TRUE(Shown("PageArrows"));
    EXPECT_FALSE(Shown("Stage/Mask"));
    EXPECT_EQ(hairRoot->Node().Parent(), Head(0));
    EXPECT_TRUE(Shown("SideButtons/Back"));
    Frames(60);
    EXPECT_FALSE(Shown("SideButtons/Shutter"));
}

TEST_F(ManangerTest, ShutterPutsCharacterZeroInPlayWhateverWasShown) {
    LoadFlow(true);
    // Character 4 goes first, so that hair found under head 0 can only be the work of
    // StopScreenchot.
    manager->StartPlayGame(4);
    manager->StopScreenchot();
    EXPECT_EQ(hairRoot->Node().Parent(), Head(0));
    EXPECT_EQ(decorPoint->Node().Parent(), Head(0));
    EXPECT_TRUE(Shown("Stage/Players/Player_0"));
    EXPECT_TRUE(manager->start);
}

TEST_F(ManangerTest, PhotoShowsTheBackdropBehindAndKeepsPlay) {
    LoadFlow(true);
    manager->StartPlayGame(5);
    scroll->TipDown("ScrollRight");
    manager->Photo();
    EXPECT_TRUE(Shown("FonStart"));
    EXPECT_EQ(FonStartOrder(), Mananger::kOrderPhoto);
    EXPECT_EQ(scroll->index, 0);
    EXPECT_TRUE(manager->start);
    manager->SelectionInstrument(4);
    EXPECT_EQ(RaisedIcons(), std::vector<int>{4});
}

// An id outside the scene's arrays, passed in by another component, ends the operation that got
// it: one error that says how to fix the call, and nothing of the game changes.
TEST_F(ManangerTest, AnIdOutsideTheSceneEndsTheOperationAndSaysHowToFixTheCall) {
    LoadFlow(true);
    UntilShown();
    auto* players = Get<PlayerController>("Stage/Players");
    struct Case {
        const char* call;
        bool inPlay;  // made once a character is in play
        std::function<void()> run;
        const char* failure;  // the operation's failure line, up to the condition
        const char* fix;      // the fix, with the range the operation declares
    };
    const char* const character =
        "pass the id of one of the scene's characters (StartPlayGame takes 0..5)";
    const Case cases[] = {
        {"StartPlayGame(6)", false, [&] { manager->StartPlayGame(6); },
         "failure in Mananger.StartPlayGame: idPlayer >= 0", character},
        {"StartPlayGame(-1)", false, [&] { manager->StartPlayGame(-1); },
         "failure in Mananger.StartPlayGame: idPlayer >= 0", character},
        {"StartPlayerGame(6)", false, [&] { players->StartPlayerGame(6); },
         "failure in PlayerController.StartPlayerGame: id >= 0",
         "pass the id of one of the scene's characters (StartPlayerGame takes 0..5)"},
        {"SelectionInstrument(21)", true, [&] { manager->SelectionInstrument(21); },
         "failure in Mananger.SelectionInstrument: idInstrument == kNoInstrument",
         "pass a tool id, or kNoInstrument for no tool (SelectionInstrument takes 0..20 or 1000)"},
        {"SelectionInstrument(-1)", true, [&] { manager->SelectionInstrument(-1); },
         "failure in Mananger.SelectionInstrument: idInstrument == kNoInstrument",
         "(SelectionInstrument takes 0..20 or 1000)"},
    };
    // The rows for the start screen come first: once a row has put character 2 in play, start
    // stays true for the rows after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        if (c.inPlay && !manager->start) {
            manager->StartPlayGame(2);
            Frames(30);
            ASSERT_TRUE(manager->start);
        }
        // No frame runs between the two dumps, so any difference comes from the call itself and
        // not from a slide or animation still moving.
        const std::string before = runtime::DumpState();
        events.clear();
        c.run();
        EXPECT_EQ(runtime::DumpState(), before) << "the operation changed the game";
        std::vector<std::string> errors;
        for (const auto& e : events)
            if (e["kind"] == "error") errors.push_back(e["text"]);
        // Has to be an ASSERT, since the checks below read errors[0].
        ASSERT_EQ(errors.size(), 1u);
        // With position 0, rfind matches only at the very start, so this is a prefix test. The
        // advice is searched for anywhere in the text, which lets a row give just its last part.
        EXPECT_EQ(errors[0].rfind(c.failure, 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(std::string(" does not hold: ")), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.fix), std::string::npos) << errors[0];
    }
    // The same operations with ids of the scene go on working.
    manager->SelectionInstrument(4);
    // The refused calls must not leave the manager stuck: a valid id is still taken.
    EXPECT_EQ(tools->idInstrument, 4);
}

}  // namespace
}  // namespace salon
