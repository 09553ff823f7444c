/*
 * Calls the sound controller directly and checks, by clip name, what its three sources play. The
 * fixture loads a scene from the sound player template before each test, and Playing reads a
 * source back, giving "" when it is silent. The tests run no frames between calls, so a source is
 * read in the state the last call left, and several tests depend on that order. The load test
 * builds scenes of its own, with clip lists that are too short.
 */
#include "game/stage/SaundController.h"

#include <cstdio>
#include <set>
#include <string>

#include "tests/game/stage/StageFixture.h"

namespace salon::test {
namespace {

class SaundControllerTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        LoadText(WithParts(R"({"template": "SoundPlayer"})"));
        saund = Get<SaundController>("Saund");
        voice = Get<AudioSource>("Saund/Voice");
        click = Get<AudioSource>("Saund/Click");
        tool = Get<AudioSource>("Saund/Tool");
    }
    SaundController* saund = nullptr;
    AudioSource* voice = nullptr;
    AudioSource* click = nullptr;
    AudioSource* tool = nullptr;
};

// Each list one clip short of what the controller plays.
TEST_F(SaundControllerTest, ShortClipListsAreLoadErrors) {
    struct Case {
        const char* field;
        const char* prefix;
        int clips;
    } cases[] = {
        {"_choesPlayerSuand", "voice", 11},
        {"_clickAudio", "ui", 13},
        {"_workInstrumentSaund", "tool", 8},
    };
    for (const Case& c : cases) {
        std::string clips;
        // For "voice" and 11 clips this gives "voice_00" to "voice_10" in quotes, separated by
        // commas, so "voice_11" is the one left out.
        for (int i = 0; i < c.clips; ++i) {
            char name[32];
            snprintf(name, sizeof name, "\"%s_%02d\"", c.prefix, i);
            clips += (i ? ", " : "") + std::string(name);
        }
        const std::string sound = R"({"template": "SoundPlayer", "components": [
            {"type": "SaundController", "fields": {")" +
                                  std::string(c.field) + R"(": [)" + clips + "]}}]}";
        std::string err;
        EXPECT_FALSE(TryLoadText(WithParts(sound), &err));
        // The message has to name the short list, so a load that fails for some other reason does
        // not pass.
        EXPECT_NE(err.find(c.field), std::string::npos) << err;
    }
}

TEST_F(SaundControllerTest, FixedClipsPlayOnTheInterfaceSource) {
    saund->ButtonClick();
    EXPECT_EQ(Playing(click), "ui_00");
    saund->ScrollSaund();
    EXPECT_EQ(Playing(click), "ui_01");
    saund->PhotoDone();
    EXPECT_EQ(Playing(click), "ui_03");
    saund->Camera();
    EXPECT_EQ(Playing(click), "ui_13");
    EXPECT_EQ(Playing(voice), "");
    EXPECT_EQ(Playing(tool), "");
}

TEST_F(SaundControllerTest, ToolChoiceSoundsOnlyInPlay) {
    const char* expected[] = {"ui_02", "ui_04", "ui_04", "ui_04", "ui_04", "ui_05",
                              "ui_06", "ui_04", "ui_04", "ui_04", "ui_07"};
    for (int id = 0; id <= 10; ++id) {
        saund->work = false;
        saund->ChoeseInstrument(id);
        EXPECT_EQ(Playing(click), "") << "start screen, choice " << id;
        saund->work = true;
        saund->ChoeseInstrument(id);
        EXPECT_EQ(Playing(click), expected[id]) << "choice " << id;
        // Without this stop, the clip of this choice would still be playing when the next round
        // expects silence on the start screen.
        click->Stop();
    }
    // The loop above left work true, so silence here comes from the id being out of range and not
    // from the start screen.
    for (int id : {-1, 11, 1000}) {
        saund->ChoeseInstrument(id);
        EXPECT_EQ(Playing(click), "") << "choice " << id;
    }
}

TEST_F(SaundControllerTest, RandomPicksStayInTheirRanges) {
    std::set<std::string> decor, picked, surprised;
    // Equal sets prove both that no clip outside the range is picked and that each one inside is
    // reached. With five equally likely clips, 200 rounds miss a given one with a chance of
    // 0.8^200, about 4e-20.
    for (int i = 0; i < 200; ++i) {
        saund->ChoeseDecor();
        decor.insert(Playing(click));
        saund->ChoesPlayer();
        picked.insert(Playing(voice));
        saund->SuprisedPlayer();
        surprised.insert(Playing(voice));
    }
    EXPECT_EQ(decor, (std::set<std::string>{"ui_08", "ui_09", "ui_10", "ui_11", "ui_12"}));
    EXPECT_EQ(picked, (std::set<std::string>{"voice_00", "voice_01", "voice_02"}));
    EXPECT_EQ(surprised, (std::set<std::string>{"voice_08", "voice_09", "voice_10", "voice_11"}));
}

TEST_F(SaundControllerTest, VoicesCutEachOtherOnTheSameSource) {
    saund->ChoesPlayer();
    saund->HappyPlayer(5);
    EXPECT_EQ(Playing(voice), "voice_05");
    saund->SuprisedPlayer();
    // This compares text: two-digit numbering sorts "voice_08" to "voice_11" after "voice_05", and
    // "" sorts first, so silence fails too.
    EXPECT_GE(Playing(voice), "voice_08");
}

TEST_F(SaundControllerTest, RunningToolNoiseIsNotReplaced) {
    saund->WorkInstrument(2);
    EXPECT_EQ(Playing(tool), "tool_02");
    saund->WorkInstrument(4);
    EXPECT_EQ(Playing(tool), "tool_02");
    // The running noise was started with 2, yet stopping with 4 silences it.
    saund->OffInstrument(4);
    EXPECT_EQ(Playing(tool), "");
    saund->WorkInstrument(4);
    EXPECT_EQ(Playing(tool), "tool_04");
    saund->BubleStop();
    EXPECT_EQ(Playing(tool), "");
}

TEST_F(SaundControllerTest, IndicesOutsideTheListsPlayNothing) {
    // The tool list holds nine clips, 0 to 8, and the voice list twelve, 0 to 11, so 9 and 12 are
    // the first indices past the end.
    saund->WorkInstrument(9);
    saund->WorkInstrument(-1);
    EXPECT_EQ(Playing(tool), "");
    saund->HappyPlayer(12);
    saund->HappyPlayer(-1);
    EXPECT_EQ(Playing(voice), "");
}

}  // namespace
}  // namespace salon::test
