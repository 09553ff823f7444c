#include "game/flow/C_ButtonMoving.h"

#include <algorithm>
#include <string>

#include "platform/GameObject.h"
#include "tests/support/RuntimeFixture.h"

namespace salon {
namespace {

// Curve k is a_k * (1 - t) on 0..2 with a = 1, 2, 3, 4 (holding its end values outside): it runs
// from a_k at 0 to 0 at 1 and goes on past 1, so the last move (made just past the end) and the
// curve each button follows show.
constexpr float kA[4] = {1, 2, 3, 4};
float Curve(int k, float t) {
    return kA[k] * (1 - std::clamp(t, 0.0f, 2.0f));
}

std::string CurveJson(int k) {
    std::string a = std::to_string(kA[k]);
    return "[[0, " + a + ", -" + a + ", -" + a + "], [2, -" + a + ", -" + a + ", -" + a + "]]";
}

std::string Button(const char* name, float x, float y, float z = 0) {
    return std::string(R"({"name": ")") + name + R"(", "position": [)" + std::to_string(x) + ", " +
           std::to_string(y) + ", " + std::to_string(z) + "]},";
}

class C_ButtonMovingTest : public test::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        std::string json = R"({"objects": [
            {"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
             "components": [{"type": "Camera"}]},)";
        json += Button("Quit", 93, 1.5f, 3) + Button("Rate", 107, 1.5f) + Button("L0", 94, 1) +
                Button("L1", 94, 0) + Button("L2", 94, -1) + Button("R0", 106, 1) +
                Button("R1", 106, 0) + Button("R2", 106, -1) + Button("Back", 93, 1.5f) +
                Button("Foto", 107, 1.5f) + Button("Shutter", 200, -8);
        json += R"({"name": "Slides", "components": [{"type": "C_ButtonMoving", "fields": {
            "m_butLeft_0": "L0", "m_butLeft_1": "L1", "m_butLeft_2": "L2",
            "m_butRigth_0": "R0", "m_butRigth_1": "R1", "m_butRigth_2": "R2",
            "m_butLeft_Quit": "Quit", "m_butRigth_Rate": "Rate", "m_butLeft_Back": "Back",
            "m_butRigth_Foto": "Foto", "m_butScreenFoto": "Shutter",)";
        for (int k = 0; k < 4; ++k)
            json += "\"mac_show_" + std::to_string(k) + "\": " + CurveJson(k) + (k < 3 ? "," : "");
        json += "}}]}]}";
        sceneJson = json;
        StartSlides();
    }

    void StartSlides() {
        LoadText(sceneJson);
        Frames(1);  // so that the frame time is the fixed one when the slides are called
        moving = Get<C_ButtonMoving>("Slides");
        moving->f_Init();
    }

    float X(const char* name) { return Find(name)->Node().Position().x; }
    Vector3 P(const char* name) { return Find(name)->Node().Position(); }
    bool Shown(const char* name) { return Find(name)->ActiveSelf(); }

    // The step value of a slide after each frame's change, as the sequences accumulate it, and
    // the number of steps until it passes its end.
    struct Run {
        float last;
        int steps;
    };
    static Run Forward() {
        Run r{0, 0};
        while (r.last < 1) {
            r.last += 1.44f * (1.0f / 60.0f);
            ++r.steps;
        }
        return r;
    }
    static Run Backward() {
        Run r{1, 0};
        while (r.last > 0) {
            r.last -= 1.44f * (1.0f / 60.0f);
            ++r.steps;
        }
        return r;
    }

    // Runs Show to its end: it ends (m_isVisible 2) on the frame after its last move.
    void ShowToEnd() {
        moving->f_Show();
        Frames(Forward().steps);
        ASSERT_EQ(C_ButtonMoving::m_isVisible, 2u);
    }

    std::string sceneJson;
    C_ButtonMoving* moving = nullptr;
};

TEST_F(C_ButtonMovingTest, ShowMakesItsFirstStepInsideTheCallAndEndsOneFrameAfterItsLastMove) {
    const Run run = Forward();
    moving->f_Show();
    // The opening changes and the first move happen inside the call.
    EXPECT_FALSE(Shown("Back"));
    EXPECT_FALSE(Shown("Foto"));
    EXPECT_TRUE(Shown("Quit"));
    const float t1 = 1.44f / 60.0f;
    EXPECT_NEAR(X("L0"), 99 - 4.6f * Curve(1, t1), 1e-4);

    Frames(run.steps - 1);  // the last move, with t just past 1
    EXPECT_EQ(C_ButtonMoving::m_isVisible, 0u);
    const float t = run.last;
    EXPECT_GT(t, 1.0f);
    EXPECT_NEAR(X("Quit"), 98 - 4.6f * Curve(0, t), 1e-4);
    EXPECT_NEAR(X("L0"), 99 - 4.6f * Curve(1, t), 1e-4);
    EXPECT_NEAR(X("L1"), 99 - 4.6f * Curve(2, t), 1e-4);
    EXPECT_NEAR(X("L2"), 99 - 4.6f * Curve(3, t), 1e-4);
    EXPECT_NEAR(X("Rate"), 102 + 4.6f * Curve(0, t), 1e-4);
    EXPECT_NEAR(X("R0"), 101.1f + 4.6f * Curve(1, t), 1e-4);
    EXPECT_NEAR(X("R1"), 101.1f + 4.6f * Curve(2, t), 1e-4);
    EXPECT_NEAR(X("R2"), 101.1f + 4.6f * Curve(3, t), 1e-4);
    // Only x moves.
    EXPECT_FLOAT_EQ(P("Quit").y, 1.5f);
    EXPECT_FLOAT_EQ(P("Quit").z, 3);

    Frames(1);
    EXPECT_EQ(C_ButtonMoving::m_isVisible, 2u);
    float l0 = X("L0");
    Frames(5);
    EXPECT_FLOAT_EQ(X("L0"), l0);  // ended: nothing moves any more
}

TEST_F(C_ButtonMovingTest, ACallDuringShowWaitsForItsEndAndOnlyTheLatestRuns) {
    moving->f_Show();
    Frames(3);
    moving->f_Hide();         // Show still running: waits
    moving->f_ButFotoShow();  // the later call is the one that waits
    EXPECT_FALSE(Shown("Back"));
    EXPECT_TRUE(Shown("Quit"));
    const float shutterY = P("Shutter").y;
    Frames(Forward().steps - 3);
    // Show has ended and the waiting shutter slide has begun, in the same frame.
    EXPECT_GT(P("Shutter").y, shutterY);
    EXPECT_FALSE(Shown("Back")) << "the earlier Hide does not run";
    Frames(Backward().steps + 1);
    EXPECT_EQ(C_ButtonMoving::m_isVisible, 0u);
    EXPECT_NEAR(P("Shutter").y, -3.4f, 0.05f);

    moving->f_Show();  // the start screen comes back once the shutter is up
    Frames(Forward().steps + 1);
    EXPECT_EQ(C_ButtonMoving::m_isVisible, 2u);
    moving->f_Show();  // already in: nothing
    EXPECT_EQ(C_ButtonMoving::m_isVisible, 2u);
}

TEST_F(C_ButtonMovingTest, HomeDuringHideRunsShowWhenHideEnds) {
    ShowToEnd();
    moving->f_Hide();
    Frames(5);
    moving->f_Show();  // the start-screen buttons are still leaving
    EXPECT_TRUE(Shown("Back"));
    Frames(Backward().steps);
    // Hide ended (m_isVisible 0) and Show began at once.
    EXPECT_TRUE(Shown("Quit"));
    EXPECT_FALSE(Shown("Back"));
    Frames(Forward().steps + 1);
    EXPECT_EQ(C_ButtonMoving::m_isVisible, 2u);
    EXPECT_NEAR(X("L1"), 99, 0.2f) << "the rows are back in (the last step lies just past 1)";
}

TEST_F(C_ButtonMovingTest, HideLeavesFromItsOwnBasesAndBringsThePlayButtonsIn) {
    ShowToEnd();
    const Run run = Backward();
    moving->f_Hide();
    EXPECT_FALSE(Shown("Quit"));
    EXPECT_FALSE(Shown("Rate"));
    EXPECT_TRUE(Shown("Back"));
    EXPECT_TRUE(Shown("Foto"));
    Frames(run.steps - 1);
    const float s = run.last;
    EXPECT_LT(s, 0.0f);
    EXPECT_NEAR(X("Back"), 98 - 4.6f * Curve(0, 1 - s), 1e-4);
    EXPECT_NEAR(X("Foto"), 102 + 4.6f * Curve(0, 1 - s), 1e-4);
    // Rows leave from 98.56 / 101.44, not from the 99 / 101.1 they came in to.
    EXPECT_NEAR(X("L0"), 98.56f - 4.6f * Curve(1, s), 1e-4);
    EXPECT_NEAR(X("L2"), 98.56f - 4.6f * Curve(3, s), 1e-4);
    EXPECT_NEAR(X("R1"), 101.44f + 4.6f * Curve(2, s), 1e-4);
    EXPECT_EQ(C_ButtonMoving::m_isVisible, 2u);  // unchanged until the sequence ends
    Frames(1);
    EXPECT_EQ(C_ButtonMoving::m_isVisible, 0u);

    // Home after play: Show runs again, but the rate button stays hidden for good.
    moving->f_Show();
    EXPECT_TRUE(Shown("Quit"));
    EXPECT_FALSE(Shown("Back"));
    Frames(Forward().steps);
    EXPECT_EQ(C_ButtonMoving::m_isVisible, 2u);
    EXPECT_FALSE(Shown("Rate"));
}

TEST_F(C_ButtonMovingTest, ShutterRisesWithTheQuitButtonsDepthAndSinksAgain) {
    ShowToEnd();
    const Run run = Backward();
    moving->f_ButFotoShow();
    EXPECT_TRUE(Shown("Shutter"));
    EXPECT_FLOAT_EQ(P("Shutter").z, 3);  // taken from the quit button at the first step
    Frames(run.steps - 1);
    const float s = run.last;
    EXPECT_NEAR(P("Shutter").y, 4.6f * Curve(0, s) - 8, 1e-4);
    EXPECT_FLOAT_EQ(P("Shutter").x, 200);
    EXPECT_NEAR(X("Quit"), 98 - 4.6f * Curve(0, s), 1e-4);
    EXPECT_NEAR(X("R2"), 101.44f + 4.6f * Curve(3, s), 1e-4);
    Frames(1);
    EXPECT_EQ(C_ButtonMoving::m_isVisible, 0u);

    // The quit button's depth is read on every step.
    Find("Quit")->Node().SetPosition({X("Quit"), 1.5f, 7});
    moving->f_ButFotoHide();  // runs whatever the state
    EXPECT_FALSE(Shown("Quit"));
    EXPECT_FALSE(Shown("Rate"));
    EXPECT_TRUE(Shown("Back"));
    EXPECT_FLOAT_EQ(P("Shutter").z, 7);
    Frames(run.steps - 1);
    EXPECT_NEAR(P("Shutter").y, 4.6f * Curve(0, 1 - s) - 8, 1e-4);
    EXPECT_NEAR(X("Back"), 98 - 4.6f * Curve(0, 1 - s), 1e-4);
    EXPECT_NEAR(X("Foto"), 102 + 4.6f * Curve(0, 1 - s), 1e-4);
    EXPECT_TRUE(Shown("Shutter"));
    Frames(1);
    EXPECT_FALSE(Shown("Shutter"));
    EXPECT_EQ(C_ButtonMoving::m_isVisible, 0u);
}

TEST_F(C_ButtonMovingTest, ButFotoHideRestartsInsteadOfRunningTwice) {
    ShowToEnd();
    moving->f_ButFotoShow();
    Frames(Backward().steps);
    moving->f_ButFotoHide();
    Frames(10);
    moving->f_ButFotoHide();  // the first one is stopped: this one starts from s = 1 again
    const float s1 = 1 - 1.44f / 60.0f;
    EXPECT_NEAR(P("Shutter").y, 4.6f * Curve(0, 1 - s1) - 8, 1e-4);
    Frames(1);
    const float s2 = s1 - 1.44f / 60.0f;
    EXPECT_NEAR(P("Shutter").y, 4.6f * Curve(0, 1 - s2) - 8, 1e-4);
}

TEST_F(C_ButtonMovingTest, SlideStateOutlivesTheSceneUntilReset) {
    EXPECT_EQ(C_ButtonMoving::mc_this, moving);
    ShowToEnd();
    LoadText("{\"objects\": []}", "Other");
    EXPECT_EQ(C_ButtonMoving::m_isVisible, 2u);
    EXPECT_EQ(C_ButtonMoving::mc_this, nullptr);  // never left pointing at a destroyed slide

    // The next load of the scene keeps the state: its Show does not run...
    StartSlides();
    moving->f_Show();
    EXPECT_NEAR(X("L0"), 94, 1e-5);
    // ...until the state is put back, as leaving the game scene does.
    moving->f_m_InitIsVisible();
    EXPECT_EQ(C_ButtonMoving::m_isVisible, 0u);
    moving->f_Show();
    EXPECT_NEAR(X("L0"), 99 - 4.6f * Curve(1, 1.44f / 60.0f), 1e-4);
}

}  // namespace
}  // namespace salon
