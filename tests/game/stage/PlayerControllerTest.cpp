/*
 * Takes the six characters through the start screen, play and the photo, and checks what
 * PlayerController shows, moves and animates at each stage. StartGame resets the stage,
 * StartPlayerGame brings one character in, ScrollAnimation and MoveInstrument drive its reactions,
 * and Photo moves it in front of a backdrop. Character 0, the camera character, has no reactions
 * and follows its own branch in several tests. Photo changes parents, so the fixture collects its
 * pointers before the first StartGame.
 */
#include "game/stage/PlayerController.h"

#include <map>

#include "game/stage/HeadMover.h"
#include "platform/Random.h"
#include "tests/game/stage/StageFixture.h"

namespace salon::test {
namespace {

class PlayerControllerTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        LoadText(StageScene());
        pc = Get<PlayerController>("Stage/Players");
        // Objects change parents here: keep them by pointer, not by path.
        decor = Find("Stage/DecorPoint");
        for (const char* n : {"Stage/Scroll_0", "Stage/Scroll_1", "Stage/Shelf", "Stage/PhotoBg_0",
                              "Stage/PhotoBg_1", "Stage/Players"})
            kept[n] = Find(n);
        for (int id = 0; id < 6; ++id) {
            players[id] = Find("Stage/Players/Player_" + std::to_string(id));
            reactions[id] = players[id]->GetComponent<Animator>();
            heads[id] = Get<HeadMover>("Stage/Players/Player_" + std::to_string(id) + "/Head");
        }
        pc->StartGame();
        Frames(1);
    }
    GameObject* Player(int id) { return players[id]; }
    Animator* Reactions(int id) { return reactions[id]; }
    Animator* Scroll() { return Get<Animator>("Game"); }
    // Runs the nearest whole number of frames at 60 per second and returns the time that really
    // passed. Adding 0.5 before the cast keeps a product just under a whole number from losing a
    // frame: 0.3 s gives 18 frames.
    float Seconds(float s) {
        int n = static_cast<int>(s * 60 + 0.5f);
        Frames(n);
        return n / 60.0f;
    }
    PlayerController* pc = nullptr;
    GameObject* decor = nullptr;
    std::map<std::string, GameObject*> kept;
    GameObject* players[6] = {};
    Animator* reactions[6] = {};
    HeadMover* heads[6] = {};
};

TEST_F(PlayerControllerTest, StartScreenPlacement) {
    // Shows and moves a character first, so the checks below prove that StartGame undoes a used
    // stage and not just that a fresh one looks right.
    pc->StartPlayerGame(2);
    Player(2)->Node().SetLocalPosition({1, 2, 0});
    pc->StartGame();
    for (int id = 0; id < 6; ++id) {
        EXPECT_FALSE(Player(id)->ActiveSelf()) << id;
        EXPECT_EQ(Player(id)->Node().LocalPosition(), Vector3(0, 0, 0)) << id;
        EXPECT_EQ(Player(id)->Node().LocalScale(), Vector3(1, 1, 0)) << id;
        // Character 0 is left out because it has no reactions to switch off.
        if (id > 0) {
            EXPECT_FALSE(Reactions(id)->Enabled()) << id;
        }
        EXPECT_TRUE(heads[id]->Enabled()) << id;
    }
    // On the start screen the group of characters is parked at x = 6; choosing a character brings
    // it back to 0.
    EXPECT_FLOAT_EQ(kept["Stage/Players"]->Node().Position().x, 6);
    EXPECT_FALSE(kept["Stage/Scroll_1"]->ActiveSelf());
    EXPECT_EQ(decor->Node().Parent(), &kept["Stage/Players"]->Node());
}

TEST_F(PlayerControllerTest, ChoosingACharacterStartsItsScrollFace) {
    pc->StartPlayerGame(3);
    EXPECT_TRUE(Player(3)->ActiveSelf());
    EXPECT_FLOAT_EQ(kept["Stage/Players"]->Node().Position().x, 0);
    EXPECT_TRUE(Reactions(3)->Enabled());
    EXPECT_FALSE(Reactions(2)->Enabled());
    EXPECT_EQ(Scroll()->CurrentState(), "ScrollLeft");
    EXPECT_EQ(Reactions(3)->CurrentState(), "FaseScrollLeft");
    EXPECT_TRUE(kept["Stage/Scroll_0"]->ActiveSelf());
    EXPECT_TRUE(kept["Stage/Scroll_1"]->ActiveSelf());
    pc->ScrollAnimation("ScrollRight");
    // The face state is the scroll's name with Fase in front, played on the chosen character.
    // MoveInstrument below passes its name on unchanged.
    EXPECT_EQ(Reactions(3)->CurrentState(), "FaseScrollRight");
    pc->MoveInstrument("Towel_2");
    EXPECT_EQ(Reactions(3)->CurrentState(), "Towel_2");
    // Another name plays on the play scene's animator only.
    pc->ScrollAnimation("ScrollLeft");
    // Soaping serves as a marker: if ScrollRight_1 also started a face animation, this state would
    // be replaced.
    Reactions(3)->Play("Soaping");
    pc->ScrollAnimation("ScrollRight_1");
    EXPECT_EQ(Reactions(3)->CurrentState(), "Soaping");
}

TEST_F(PlayerControllerTest, CameraCharacterHasNoReactions) {
    pc->StartPlayerGame(0);
    // The value -1 stands for no character with reactions, so the scroll and instrument calls
    // below must reach none of the five animators.
    EXPECT_EQ(FieldOf<int32_t>(pc, "_idAnim"), -1);
    EXPECT_FALSE(kept["Stage/Scroll_1"]->ActiveSelf());
    EXPECT_TRUE(kept["Stage/Scroll_0"]->ActiveSelf());
    EXPECT_EQ(Scroll()->CurrentState(), "ScrollLeft");
    pc->ScrollAnimation("ScrollRight");
    EXPECT_EQ(Scroll()->CurrentState(), "ScrollRight");
    pc->MoveInstrument("Soaping");
    for (int id = 1; id < 6; ++id) {
        EXPECT_FALSE(Reactions(id)->Enabled()) << id;
        EXPECT_EQ(Reactions(id)->CurrentState(), "") << id;
    }
}

// The face follow-up looks at whether character 0 is shown, not at the chosen id.
TEST_F(PlayerControllerTest, ScrollFaceWaitsWhileCharacterZeroIsShown) {
    pc->StartPlayerGame(0);
    pc->StartPlayerGame(4);  // without a reset in between both are shown
    // Character 4 is chosen and enabled, but the face is held back while character 0 is active.
    // Once 0 is hidden, the next scroll call reaches 4 as usual.
    EXPECT_EQ(Reactions(4)->CurrentState(), "");
    Player(0)->SetActive(false);
    pc->ScrollAnimation("ScrollRight");
    EXPECT_EQ(Reactions(4)->CurrentState(), "FaseScrollRight");
}

TEST_F(PlayerControllerTest, PhotoPosesInFrontOfTheCharactersBackground) {
    // Indexed by character id: characters 2 and 3 pose in front of PhotoBg_0, the others in front
    // of PhotoBg_1.
    const int background[6] = {1, 1, 0, 0, 1, 1};
    for (int id = 0; id < 6; ++id) {
        // The reset takes the previous character off its backdrop and enables the heads again, so
        // each round starts from the same stage.
        pc->StartGame();
        pc->StartPlayerGame(id);
        // A tilt of 10 degrees gives Photo something to undo; without it the identity check would
        // pass even if the rotation were never touched.
        Player(id)->Node().SetLocalRotation(Quaternion::FromZ(10));
        pc->Photo();
        GameObject* fon = kept["Stage/PhotoBg_" + std::to_string(background[id])];
        GameObject* other = kept["Stage/PhotoBg_" + std::to_string(1 - background[id])];
        EXPECT_TRUE(fon->ActiveSelf()) << id;
        EXPECT_FALSE(other->ActiveSelf()) << id;
        EXPECT_EQ(Player(id)->Node().Parent(), &fon->Node()) << id;
        EXPECT_EQ(Player(id)->Node().LocalPosition(), Vector3(0, -2.3f, 0)) << id;
        EXPECT_EQ(Player(id)->Node().LocalScale(), Vector3(1, 1, 0)) << id;
        EXPECT_EQ(Player(id)->Node().LocalRotation(), Quaternion::Identity()) << id;
        // The attach point moves under the character, so worn decorations go into the photo with
        // it.
        EXPECT_EQ(decor->Node().Parent(), &Player(id)->Node()) << id;
        EXPECT_FALSE(kept["Stage/Shelf"]->ActiveSelf()) << id;
        EXPECT_FALSE(kept["Stage/Scroll_0"]->ActiveSelf()) << id;
        EXPECT_FALSE(kept["Stage/Scroll_1"]->ActiveSelf()) << id;
        for (int h = 0; h < 6; ++h) EXPECT_FALSE(heads[h]->Enabled()) << id;
        // Character 0 has one fixed backdrop animation and no pose of its own. For the others the
        // backdrop may play either of two, so both names are accepted.
        if (id == 0) {
            EXPECT_EQ(fon->GetComponent<Animator>()->CurrentState(), "Photo_1");
        } else {
            std::string s = fon->GetComponent<Animator>()->CurrentState();
            EXPECT_TRUE(s == "Photo" || s == "Photo_1") << id << ": " << s;
            EXPECT_EQ(Reactions(id)->CurrentState(), "Photo") << id;
        }
        // Shown again by hand, so that the next round's check really sees Photo hide it.
        kept["Stage/Shelf"]->SetActive(true);
    }
}

// Whatever the random pick, the camera character's shown backdrop plays its second animation and
// the hidden one plays nothing.
TEST_F(PlayerControllerTest, CameraCharacterBackdropAnimatesOnEverySeed) {
    // Several seeds make it likely that the random pick comes out both ways, so a result that
    // depended on it would show.
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        random::Seed(seed);
        pc->StartGame();
        pc->StartPlayerGame(0);
        pc->Photo();
        EXPECT_EQ(kept["Stage/PhotoBg_1"]->GetComponent<Animator>()->CurrentState(), "Photo_1")
            << "seed " << seed;
        EXPECT_EQ(kept["Stage/PhotoBg_0"]->GetComponent<Animator>()->CurrentState(), "")
            << "seed " << seed;
        kept["Stage/Shelf"]->SetActive(true);
    }
}

TEST_F(PlayerControllerTest, EachPhotoSoundsOnce0Point6SecondsLater) {
    AudioSource* click = Get<AudioSource>("Systems/Saund/Click");
    // Photos at 0 and 0.3 s are due to sound at 0.6 and 0.9 s. The checks fall on either side of
    // each: silent at 0.55, playing at 0.65, silent at 0.85, playing at 0.95.
    pc->StartPlayerGame(1);
    pc->Photo();
    Seconds(0.3f);
    pc->Photo();
    Seconds(0.25f);
    EXPECT_EQ(Playing(click), "") << "not before 0.6 s";
    Seconds(0.1f);
    EXPECT_EQ(Playing(click), "ui_03");
    // Stopping the source clears the first sound, so the same name seen later can only come from
    // the second photo.
    click->Stop();
    Seconds(0.2f);
    EXPECT_EQ(Playing(click), "");
    Seconds(0.1f);
    EXPECT_EQ(Playing(click), "ui_03") << "the second photo sounds 0.3 s after the first";
    click->Stop();
    // A further second of silence shows that neither photo sounds twice.
    Seconds(1);
    EXPECT_EQ(Playing(click), "");
}

TEST_F(PlayerControllerTest, HomeAfterAPhotoPutsTheCharacterBack) {
    pc->StartPlayerGame(5);
    pc->Photo();
    // Photo left the character under PhotoBg_1 and the attach point under the character. Both have
    // to return to the Players node, or hiding the backdrop would keep them hidden in the next
    // game.
    pc->StartGame();
    EXPECT_FALSE(Player(5)->ActiveSelf());
    EXPECT_EQ(Player(5)->Node().Parent(), &kept["Stage/Players"]->Node());
    EXPECT_EQ(Player(5)->Node().LocalPosition(), Vector3(0, 0, 0));
    EXPECT_FALSE(kept["Stage/PhotoBg_1"]->ActiveSelf());
    EXPECT_TRUE(heads[5]->Enabled());
    EXPECT_EQ(decor->Node().Parent(), &kept["Stage/Players"]->Node());
}

}  // namespace
}  // namespace salon::test
