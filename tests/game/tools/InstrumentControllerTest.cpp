/*
 * Calls the tool controller directly, without pointer input, and checks what it does to the
 * character's animation and voice. Apart from the tests of StartGame and of short arrays, each
 * test puts one character in play with Choose, sends a reaction number to AnimatorControllerOnOff,
 * then reads the state from an Animator and the clip from the voice source. Number 0 is a release,
 * 1 a working tool, 2 grooming and 3 a decoration. The voice source is shared by all requests, so
 * a loop that listens again stops it first.
 */
#include "game/tools/InstrumentController.h"

#include <set>

#include "game/stage/PlayerController.h"
#include "tests/game/stage/StageFixture.h"

namespace salon::test {
namespace {

class InstrumentControllerTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        LoadText(StageScene());
        ic = Get<InstrumentController>("Systems/Tools");
        players = Get<PlayerController>("Stage/Players");
        voice = Get<AudioSource>("Systems/Saund/Voice");
        Frames(1);
    }
    // Character `id` in play, the voice source quiet.
    void Choose(int id) {
        players->StartGame();
        players->StartPlayerGame(id);
        Frames(1);
        // A clip started while the character came into play would otherwise be taken for the voice
        // of the reaction under test.
        voice->Stop();
    }
    Animator* Reactions(int id) {
        return Get<Animator>("Stage/Players/Player_" + std::to_string(id));
    }

    InstrumentController* ic = nullptr;
    PlayerController* players = nullptr;
    AudioSource* voice = nullptr;
};

TEST_F(InstrumentControllerTest, StartGameSwitchesEveryToolOff) {
    // Both values start away from their reset state, so the checks below pass only if StartGame
    // really writes them.
    ic->idInstrument = 4;
    FieldOf<int32_t>(ic, "countInputBuble") = 2;
    ic->StartGame();
    EXPECT_EQ(ic->idInstrument, kNoInstrument);
    EXPECT_EQ(ic->countInputBuble, 0);
    for (const char* name :
         {"Comb", "Scisors", "HairGrow", "Shaver", "CurlerBig", "CurlerSmall", "Straitener",
          "Thumb", "Towel", "ShowerCollider", "Bubles/B0", "Bubles/B1"})
        EXPECT_FALSE(Find(std::string("Tools/") + name)->ActiveSelf()) << name;
}

TEST_F(InstrumentControllerTest, ShortToolArraysAreLoadErrors) {
    std::string scene = StageScene();
    std::string shortCurlers = scene;
    // The 21 characters are the comma, the space, the quoted path and the closing bracket; putting
    // back only the bracket leaves valid JSON with one tool fewer. If the scene text no longer
    // holds this piece, replace throws and the test fails.
    shortCurlers.replace(shortCurlers.find(R"(, "Tools/Straitener"])"), 21, "]");
    std::string err;
    EXPECT_FALSE(TryLoadText(shortCurlers, &err));
    EXPECT_NE(err.find("_curlet"), std::string::npos) << err;
    std::string shortColours = scene;
    // Same cut for the colours: 12 characters from the comma to the bracket, so the array loses
    // its last entry.
    shortColours.replace(shortColours.find(R"(, "#000000"])"), 12, "]");
    EXPECT_FALSE(TryLoadText(shortColours, &err));
    EXPECT_NE(err.find("_color"), std::string::npos) << err;
}

// Reaction 1 asked for every frame starts one random state and a new one only after 2 s.
TEST_F(InstrumentControllerTest, WorkingReactionIsPacedByTwoSeconds) {
    Choose(3);
    Animator* anim = Reactions(3);
    const std::set<std::string> soaping{"Soaping", "Soaping_1", "Soaping_2"};
    int plays = 0;
    float last = -1;
    std::string state;
    const int frames = 60 * 5;  // 5 s of requests at 60 frames a second
    for (int i = 0; i < frames; ++i) {
        ic->AnimatorControllerOnOff(1);
        // The random pick can land on the same state twice in a row, so a changed name is not
        // enough: a state time that runs backwards also counts as a new play. The empty name
        // before the loop makes the first request count as play 1.
        if (anim->CurrentState() != state || anim->StateTime() < last) ++plays;
        state = anim->CurrentState();
        last = anim->StateTime();
        EXPECT_TRUE(soaping.count(state)) << state;
        if (i == 2) {
            EXPECT_EQ(plays, 1) << "three requests, one state";
        }
        Frames(1);
    }
    // Plays at 0 s, after a little over 2 s and after a little over 4 s.
    EXPECT_EQ(plays, 3);
}

TEST_F(InstrumentControllerTest, GroomingReactionPlaysTowelStates) {
    Choose(2);
    ic->AnimatorControllerOnOff(2);
    EXPECT_TRUE((
        std::set<std::string>{"Towel_1", "Towel_2", "Towel_3"}.count(Reactions(2)->CurrentState())))
        << Reactions(2)->CurrentState();
    // Clip names have two-digit numbers, so string order is number order. Silence reads as an
    // empty string, which sorts before every name and fails here too.
    EXPECT_GE(Playing(voice), "voice_08") << "surprised voice on the first request";
}

// The surprised voice of a working reaction sounds on every other request.
TEST_F(InstrumentControllerTest, SurprisedVoiceAlternates) {
    Choose(1);
    std::string heard;
    for (int i = 0; i < 4; ++i) {
        FieldOf<bool>(ic, "_usedAnim") = false;  // a fresh state on every request
        ic->AnimatorControllerOnOff(1);
        // Read before the stop below; without that stop a clip still running from the request
        // before would turn a silent request into a 'v'.
        heard += Playing(voice).empty() ? '-' : 'v';
        voice->Stop();
    }
    EXPECT_EQ(heard, "v-v-");
}

// The voice alternates starting with the first release, so three releases give voice, silence,
// voice, while a tool selection state is expected after each of them.
TEST_F(InstrumentControllerTest, HappyVoiceOnEveryOtherRelease) {
    Choose(4);
    const std::set<std::string> happy{"voice_03", "voice_04", "voice_05", "voice_06"};
    std::string heard;
    for (int i = 0; i < 3; ++i) {
        ic->AnimatorControllerOnOff(0);
        std::string v = Playing(voice);
        if (!v.empty()) {
            EXPECT_TRUE(happy.count(v)) << v;
        }
        heard += v.empty() ? '-' : 'v';
        EXPECT_TRUE((std::set<std::string>{"ToolSelection", "ToolSelection_2"}.count(
            Reactions(4)->CurrentState())));
        voice->Stop();
    }
    EXPECT_EQ(heard, "v-v");
}

// A release or a decoration ends the working state: the next working request plays at once.
TEST_F(InstrumentControllerTest, ReleaseAndDecorationRestartTheWorkingReaction) {
    Choose(5);
    Animator* anim = Reactions(5);
    for (int reset : {0, 3}) {
        ic->AnimatorControllerOnOff(1);
        // Ten frames are about 0.17 s, well inside the 2 s pause, so the second request must leave
        // the state running and its time above 0.1 s.
        Frames(10);
        ic->AnimatorControllerOnOff(1);
        ASSERT_GT(anim->StateTime(), 0.1f) << "no new state within the 2 s";
        ic->AnimatorControllerOnOff(reset);
        EXPECT_FALSE(ic->_usedAnim);
        // Moves the clock on after the reset, so that the time of 0 checked below can only come
        // from a state started by the next request.
        Frames(1);
        ic->AnimatorControllerOnOff(1);
        EXPECT_TRUE((std::set<std::string>{"Soaping", "Soaping_1", "Soaping_2"}.count(
            anim->CurrentState())));
        EXPECT_EQ(anim->StateTime(), 0) << "after reaction " << reset;
    }
}

TEST_F(InstrumentControllerTest, DecorationReactionAlwaysCheers) {
    Choose(1);
    for (int i = 0; i < 6; ++i) {
        ic->AnimatorControllerOnOff(3);
        std::string v = Playing(voice);
        EXPECT_TRUE(
            (std::set<std::string>{"voice_03", "voice_04", "voice_05", "voice_06"}.count(v)))
            << "call " << i << ": " << v;
        std::string s = Reactions(1)->CurrentState();
        EXPECT_TRUE(s == "Decoration_1" || s == "Decoration_2") << s;
        // The first set of happy voices goes with the first decoration state.
        EXPECT_EQ(s == "Decoration_1", v <= "voice_04") << s << " " << v;
        voice->Stop();
    }
}

TEST_F(InstrumentControllerTest, CameraCharacterPlaysNoStateButSpeaks) {
    Choose(0);
    ic->AnimatorControllerOnOff(0);
    EXPECT_NE(Playing(voice), "");
    voice->Stop();
    ic->AnimatorControllerOnOff(3);
    EXPECT_NE(Playing(voice), "");
    // A working request must also be harmless for character 0; the loop then shows that none of
    // the requests in this test reached another character's Animator.
    ic->AnimatorControllerOnOff(1);
    for (int id = 1; id <= 5; ++id) EXPECT_EQ(Reactions(id)->CurrentState(), "") << id;
}

TEST_F(InstrumentControllerTest, UnknownReactionsDoNothing) {
    Choose(2);
    // -1 and 4 lie just outside the known reactions 0 to 3. The state from coming into play must
    // stay, and the release counter must not move.
    for (int id : {-1, 4, 1000}) ic->AnimatorControllerOnOff(id);
    EXPECT_EQ(Reactions(2)->CurrentState(), "FaseScrollLeft");
    EXPECT_EQ(Playing(voice), "");
    EXPECT_EQ(FieldOf<int32_t>(ic, "_playSaund_3"), 0);
}

}  // namespace
}  // namespace salon::test
