/*
 * Calls UIPanel's button methods directly and checks the order and content of host calls, sounds
 * and game state. For a character behind a video, Player sends the request and returns; Answer
 * then plays the host's reply, and only callMsg starts the character. SetUp loads the scene
 * without starting a game, so tests that need play start it themselves. Tests of a failing host
 * replace the backend after that load. Expectations cover what was recorded since the last
 * clearing of events.
 */
#include "game/flow/UIPanel.h"

#include <memory>

#include "game/flow/C_ButtonMoving.h"
#include "game/localisation/LanguageManager.h"
#include "platform/Trace.h"
#include "platform/backends/host/HostBackend.h"
#include "tests/game/flow/FlowScene.h"

namespace salon {
namespace {

// A host that lacks one command: calling it fails as a missing host method does.
class HostWithout : public HostBackend {
public:
    explicit HostWithout(std::string missing) : _missing(std::move(missing)) {}
    bool Call(std::string_view method, std::string_view, std::string* error) override {
        // Other commands succeed without doing anything, so a test sees the effect of the one
        // missing command alone.
        if (method != _missing) return true;
        *error = "the host has no " + _missing;
        return false;
    }
    // The queue stays empty, so with this backend a reply arrives only when a test calls Answer.
    void Poll(std::vector<HostMessage>*) override {}

private:
    std::string _missing;
};

class UIPanelTest : public test::FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        LoadFlow(true);
        panel = Get<UIPanel>("Systems/UIPanel");
    }
    void TearDown() override {
        // The backend a test has put in is shut down before the base fixture goes, so it does not
        // carry over into the next test.
        host::Shutdown();
        FlowFixture::TearDown();
    }
    void Answer(const char* method, const char* text) {
        // The reply is handled inside this call, which is why tests check its effects without
        // running a frame.
        runtime::DeliverHostMessage("ClientIdeObject", method, text);
    }
    bool CharacterShown(int id) {
        return Shown(("Stage/Players/Player_" + std::to_string(id)).c_str());
    }
    // Sounds of the interface and voice sources without the clip picked at random.
    std::vector<std::string> SoundSources() {
        std::vector<std::string> out;
        // Voice:voice_01 becomes Voice. An entry without a colon stays whole, since find then
        // returns npos and substr takes everything.
        for (const std::string& s : Sounds()) out.push_back(s.substr(0, s.find(':')));
        return out;
    }
    UIPanel* panel = nullptr;
};

TEST_F(UIPanelTest, CharacterBehindAVideoStartsOnlyOnAFullWatch) {
    panel->Player(3);
    EXPECT_EQ(HostCalls(),
              (std::vector<std::string>{"ADShowNative 101", "TestADShowVideo playerNum"}));
    // The click and the voice come at once; the character waits for the answer.
    EXPECT_EQ(SoundSources(), (std::vector<std::string>{"Click", "Voice"}));
    EXPECT_FALSE(manager->start);
    EXPECT_FALSE(CharacterShown(3));

    Frames(5);
    // Clearing here leaves only what the answer itself causes, so the first and last steps can be
    // checked by position.
    events.clear();
    Answer("callMsg", "ok");
    EXPECT_TRUE(manager->start);
    EXPECT_TRUE(CharacterShown(3));
    // The congratulation follows the start (whose page animation is traced first).
    std::vector<std::string> steps = Steps();
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front(), "anim ScrollLeft");
    EXPECT_EQ(steps.back(), "host ADShowAlert Congratulations on successfully trying this role");
}

TEST_F(UIPanelTest, VideoNotWatchedShowsTheAlertAndStartsNothing) {
    panel->Player(5);
    events.clear();
    // The reason the host gives, closed, does not appear in the alert, whose text is fixed for
    // each language.
    Answer("callFail", "closed");
    EXPECT_EQ(HostCalls(), std::vector<std::string>{
                               "ADShowAlert This character can only be used after watching the "
                               "full video"});
    EXPECT_FALSE(manager->start);
    EXPECT_FALSE(CharacterShown(5));

    // Nothing is remembered: the next press asks again, and the alert follows the language.
    LanguageManager::mLanguage = Language::Chinese;
    events.clear();
    panel->Player(5);
    EXPECT_EQ(HostCalls().back(), "TestADShowVideo playerNum");
    Answer("callMsg", "ok");
    EXPECT_EQ(HostCalls().back(), "ADShowAlert 恭喜成功试用该角色!");
    EXPECT_TRUE(CharacterShown(5));
}

TEST_F(UIPanelTest, OtherCharacterNumbers) {
    // A number without a character still requests the placement, but makes no sound and asks for
    // no video.
    panel->Player(9);
    EXPECT_EQ(HostCalls(), std::vector<std::string>{"ADShowNative 101"});
    EXPECT_TRUE(Sounds().empty());

    Frames(60);  // start-screen buttons in
    events.clear();
    panel->Player(0);  // the camera character: capture, no video, no voice
    EXPECT_EQ(HostCalls(), std::vector<std::string>{"ADShowNative 101"});
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Click:ui_00"});
    EXPECT_TRUE(Shown("SideButtons/Shutter"));
    events.clear();
    panel->btCamera();
    EXPECT_EQ(HostCalls(), std::vector<std::string>{"ADShowNative 101"});
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Click:ui_13"});
    EXPECT_TRUE(manager->start);

    // Going home ends the camera character's game, so the next Player call again chooses from the
    // start screen.
    manager->HomeButton();
    events.clear();
    panel->Player(1);  // no video for character 1
    EXPECT_EQ(HostCalls(), std::vector<std::string>{"ADShowNative 101"});
    EXPECT_EQ(SoundSources(), (std::vector<std::string>{"Click", "Voice"}));
    EXPECT_TRUE(CharacterShown(1));
}

TEST_F(UIPanelTest, QuitPutsTheSlideStateBackBeforeLeaving) {
    Frames(60);
    ASSERT_EQ(C_ButtonMoving::m_isVisible, 2u);
    panel->Quit();
    // The count is static and survives the scene change. Left at 2, it would tell the next game
    // scene that its buttons are already in.
    EXPECT_EQ(C_ButtonMoving::m_isVisible, 0u);
    EXPECT_EQ(HostCalls(), std::vector<std::string>{"ADShowNative 106"});
    // The scene change takes effect in the next frame, so the host call and the count are checked
    // before it.
    Frames(1);
    EXPECT_EQ(scenes::ActiveName(), "Menu");

    // The next game scene slides its start-screen buttons in again.
    LoadFlow(true);
    Frames(1);
    // 99 is where L0 comes to rest. Being left of it after one frame shows that the button is
    // sliding in and was not placed there at once.
    EXPECT_LT(Find("SideButtons/L0")->Node().Position().x, 99.0f);
    Frames(60);
    EXPECT_EQ(C_ButtonMoving::m_isVisible, 2u);
    EXPECT_NEAR(Find("SideButtons/L0")->Node().Position().x, 99.0f, 1e-4);
}

TEST_F(UIPanelTest, PhotoHomeArrowsAndTools) {
    manager->StartPlayGame(2);
    events.clear();
    panel->Photo();
    std::vector<std::string> steps = Steps();
    // The range below reaches begin() + 4, so a shorter list must stop the test here.
    ASSERT_GE(steps.size(), 4u);
    // Only the first four steps are fixed: the placements are requested before the shutter sounds,
    // and whatever follows is left open. A host step is written as method, space and argument, so
    // an empty argument leaves the trailing space.
    EXPECT_EQ(std::vector<std::string>(steps.begin(), steps.begin() + 4),
              (std::vector<std::string>{"host TestADShowNative 103", "host ADShowNative 101",
                                        "host TestADInterstitial ", "sound ui_13"}));
    EXPECT_EQ(FonStartOrder(), Mananger::kOrderPhoto);

    events.clear();
    panel->TipRight();
    EXPECT_EQ(HostCalls(), std::vector<std::string>{"ADShowNative 101"});
    EXPECT_EQ(scroll->index, 1);
    panel->TipLeft();
    EXPECT_EQ(scroll->index, 0);

    events.clear();
    panel->SelectBarberProps(BarberProps::Shaver);
    EXPECT_EQ(tools->idInstrument, 7);
    // Choosing the shaver must record nothing at all: no sound, and no host call either.
    EXPECT_TRUE(events.empty());
    panel->SelectBarberProps(BarberProps::CurlerSmall);
    EXPECT_EQ(tools->idInstrument, 9);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Click:ui_04"});
    // The valid tools run from 0 to 20. These two values lie just outside on either side and must
    // leave tool 9 selected.
    panel->SelectBarberProps(static_cast<BarberProps>(21));
    panel->SelectBarberProps(static_cast<BarberProps>(-1));
    EXPECT_EQ(tools->idInstrument, 9);

    events.clear();
    panel->Home();
    EXPECT_EQ(HostCalls(), std::vector<std::string>{"ADShowNative 105"});
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Click:ui_00"});
    EXPECT_TRUE(Shown("FonStart"));
    events.clear();
    // Play only clicks; unlike Home and the arrows it requests no placement.
    panel->Play();
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Click:ui_00"});
    EXPECT_TRUE(HostCalls().empty());
}

TEST_F(UIPanelTest, AMissingPlacementNeverHoldsUpThePress) {
    host::SetBackend(std::make_unique<HostWithout>("ADShowNative"));
    Frames(60);  // the start-screen buttons are in
    events.clear();
    panel->Player(1);
    EXPECT_TRUE(manager->start);
    EXPECT_TRUE(CharacterShown(1));
    EXPECT_EQ(SoundSources(), (std::vector<std::string>{"Click", "Voice"}));
    int errors = 0;
    for (const auto& e : events)
        if (e["kind"] == "error") {
            ++errors;
            EXPECT_NE(e["text"].get<std::string>().find("ADShowNative"), std::string::npos);
        }
    EXPECT_EQ(errors, 1);
}

TEST_F(UIPanelTest, AVideoTheHostCannotShowIsNotWaitedFor) {
    host::SetBackend(std::make_unique<HostWithout>("TestADShowVideo"));
    panel->Player(4);
    EXPECT_EQ(SoundSources(), (std::vector<std::string>{"Click", "Voice"}));
    Answer("callMsg", "stray");  // no answer belongs to a request the host never got
    EXPECT_FALSE(CharacterShown(4));
    events.clear();
    // The failed request must not stay marked as pending, or this press would be taken for one
    // still awaiting its answer. HostCalls lists the request although the backend refuses it, so
    // it shows attempts and not successes.
    panel->Player(4);  // and the next press asks again
    EXPECT_EQ(HostCalls(),
              (std::vector<std::string>{"ADShowNative 101", "TestADShowVideo playerNum"}));
}

TEST_F(UIPanelTest, AVideoAnswerAfterTheSceneWasLeftIsDropped) {
    panel->Player(2);
    LoadText("{\"objects\": []}", "Other");
    // The panel and manager pointers are no longer valid after the load, so the test reads only
    // the events. An answer still acted upon would show up as a congratulation alert among the
    // host calls.
    events.clear();
    Answer("callMsg", "ok");  // the receiver lives on; the panel and the manager are gone
    EXPECT_TRUE(HostCalls().empty());
}

}  // namespace
}  // namespace salon
