// The shipped scenes played headless with a Java host behind the JNI bridge: the splash's
// placements, a rewarded video answered from the host's thread, a closed video, a channel that
// hides the menu's buttons, a missing and a throwing command, and a burst of answers from four
// Java threads while the game plays.
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "game/flow/Mananger.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/UiText.h"
#include "tests/platform/backends/jni/JniFixture.h"

namespace salon {
namespace {

constexpr const char* kHidingChannel =
    R"({"channelName":"vivo","platform":"Android","mail":"hi@example.org","moreGames":false,)"
    R"("ysclBtn":false,"showMail":false,"showAdIcon":false,"showLogout":false})";

class JniShippedScenes : public test::JniFixture {
protected:
    std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> out;
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            out.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return out;
    }
    std::vector<std::string> Calls(jobject host) {
        return Lines(test::CallString(host, "takeCalls"));
    }
    bool Shown(const char* path) {
        GameObject* o = Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o && o->ActiveSelf();
    }
    // A finger tap on the UI button of the object named `name` (two frames).
    void Click(const char* name) {
        Vector2 at;
        std::string why;
        ASSERT_TRUE(runtime::ScreenPointForButton(false, name, &at, &why)) << why;
        InputFrame in;
        in.pointerHeld = in.pointerPressed = true;
        in.pointerScreen = at;
        runtime::SetInput(in);
        runtime::Frame(config.fixedFrameTime);
        in.pointerHeld = in.pointerPressed = false;
        in.pointerReleased = true;
        runtime::SetInput(in);
        runtime::Frame(config.fixedFrameTime);
    }
    // The game scene on its start screen, with its buttons in.
    void StartScreen() {
        LoadScene("Scenes_0");
        Frames(60);
        manager = Get<Mananger>("Systems/Mananger");
        ASSERT_NE(manager, nullptr);
    }
    // The grown-up's two-second hold on the parent's gate that a button leading out opened.
    void PassGate() {
        ASSERT_TRUE(Shown("ParentGate")) << "the button asks the parent's gate first";
        Vector3 spot = Find("ParentGate/Spot")->Node().Position();
        Down({spot.x, spot.y});
        Hold({spot.x, spot.y}, 130);
        Up();
        ASSERT_FALSE(Shown("ParentGate"));
    }
    Mananger* manager = nullptr;
};

TEST_F(JniShippedScenes, SplashPlacementsThenTheMenuTakesTheChannelFromTheHostThread) {
    jobject host = RecordingHost(nullptr, 0, 50);
    Install(host);
    LoadScene("Splash");
    Frames(1);
    EXPECT_EQ(Calls(host), (std::vector<std::string>{"onReady", "ADShowNative 102"}));
    RunSeconds(3.1);  // the splash waits 3 s of real time
    ASSERT_EQ(scenes::ActiveName(), "Menu");
    // The splash's last placement, then the menu's channel requests (the info view's and the
    // advert icons') and its icon advert.
    std::vector<std::string> calls = Calls(host);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0], "ADShowNative 144");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "onChannelInfo"), 3);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "showIconNavtive 0_500"), 1);
    // The default host's channel shows every button and the mail, answered from the host's
    // own thread.
    ASSERT_TRUE(FramesUntil([&] { return !Traced("hostMessage").empty(); }));
    for (const char* b : {"InfoView/PolicyButton", "InfoView/MoreButton", "InfoView/LogoutButton",
                          "Canvas/MailText"})
        EXPECT_TRUE(Shown(b)) << b;
    EXPECT_EQ(Traced("hostMessage")[0]["method"], "callChannel");
    EXPECT_EQ(Get<UiText>("Canvas/MailText")->text, "Email:care@salon-studio.example");
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(offThread, 0);
}

TEST_F(JniShippedScenes, AChannelFromJavaHidesTheMenuButtons) {
    jobject host = RecordingHost(kHidingChannel, 0, 50);
    Install(host);
    LoadScene("Menu");
    ASSERT_TRUE(FramesUntil([&] { return !Traced("hostMessage").empty(); }));
    Frames(1);
    for (const char* b : {"InfoView/PolicyButton", "InfoView/MoreButton", "InfoView/LogoutButton",
                          "Canvas/MailText"})
        EXPECT_FALSE(Shown(b)) << b;
    EXPECT_TRUE(Shown("PlayButton"));
    EXPECT_EQ(offThread, 0);
}

TEST_F(JniShippedScenes, ARewardedVideoAnsweredFromTheHostThreadStartsTheCharacter) {
    jobject host = RecordingHost(nullptr, 0, 40);
    Install(host);
    StartScreen();
    Calls(host);
    Click("Right_0");  // character 3 waits for a video
    EXPECT_EQ(Calls(host),
              (std::vector<std::string>{"ADShowNative 101", "TestADShowVideo playerNum"}));
    EXPECT_EQ(test::CallString(host, "screen"), "video 40");
    EXPECT_FALSE(manager->start);
    ASSERT_TRUE(FramesUntil([&] { return manager->start; }));
    EXPECT_TRUE(Shown("Stage/Players/Player_3"));
    EXPECT_EQ(Calls(host), std::vector<std::string>{
                               "ADShowAlert Congratulations on successfully trying this role"});
    EXPECT_EQ(test::CallString(host, "screen"),
              "video 40\nvideo hidden\ntoast Congratulations on successfully trying this role");
    EXPECT_EQ(offThread, 0);
}

TEST_F(JniShippedScenes, AVideoClosedEarlyIsRefusedAndTheCharacterStaysLocked) {
    jobject host = RecordingHost(nullptr, 0, 60000);
    Install(host);
    StartScreen();
    Click("Right_2");  // character 5
    Calls(host);
    test::CallVoid(host, "closeVideo");  // the child closes the pretend video
    ASSERT_TRUE(FramesUntil([&] { return !Traced("hostMessage").empty(); }));
    EXPECT_EQ(Traced("hostMessage")[0]["method"], "callFail");
    EXPECT_EQ(Calls(host),
              std::vector<std::string>{
                  "ADShowAlert This character can only be used after watching the full video"});
    Frames(30);
    EXPECT_FALSE(manager->start);
    EXPECT_FALSE(Shown("Stage/Players/Player_5"));
}

TEST_F(JniShippedScenes, AMissingCommandIsTracedAndTheMenuStillGetsItsChannel) {
    jobject host = test::NewObject("studio/salon/game/test/LegacyHost", "()V");
    Install(host, false);
    LoadScene("Menu");
    ASSERT_TRUE(FramesUntil([&] { return !Traced("hostMessage").empty(); }));
    Frames(2);
    EXPECT_TRUE(ErrorHas("host has no method showIconNavtive (NoSuchMethodError)"));
    EXPECT_EQ(Errors().size(), 1u);
    // The lookup left nothing pending: the channel requests reached Java and their answer
    // applies (ysclBtn true, moreGames missing so false).
    std::vector<std::string> calls = Calls(host);
    EXPECT_GE(std::count(calls.begin(), calls.end(), "onChannelInfo"), 1);
    EXPECT_TRUE(Shown("InfoView/PolicyButton"));
    EXPECT_FALSE(Shown("InfoView/MoreButton"));
    Click("PlayButton");
    Frames(2);
    EXPECT_EQ(scenes::ActiveName(), "Scenes_0");
}

TEST_F(JniShippedScenes, AThrowingCommandIsTracedAsAnErrorAndPlayGoesOn) {
    jobject host = test::NewObject("studio/salon/game/test/ThrowingHost", "(Ljava/lang/String;)V",
                                   test::JavaString("{\"ysclBtn\":true,\"moreGames\":true}"));
    Install(host);
    LoadScene("Menu");
    ASSERT_TRUE(FramesUntil([&] { return !Traced("hostMessage").empty(); }));
    Frames(1);
    Calls(host);
    Click("PolicyButton");
    PassGate();
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_TRUE(
        ErrorHas("host method YinSiZhengCe threw java.lang.IllegalStateException: "
                 "policy screen unavailable"));
    Click("MoreButton");
    PassGate();
    std::vector<std::string> calls = Calls(host);
    std::erase(calls, "onChannelInfo");  // the ad icons ask again meanwhile
    EXPECT_EQ(calls, (std::vector<std::string>{"YinSiZhengCe", "ADShowMoreExciting"}));
}

// Four Java threads answer 2,500 times each while a character is in play: every answer is
// delivered exactly once, in its thread's order, on the game's thread, between frames.
TEST_F(JniShippedScenes, TenThousandAnswersFromFourJavaThreadsWhileTheGamePlays) {
    constexpr int kThreads = 4, kEach = 2500;
    Install(RecordingHost(nullptr, 0, 50));
    StartScreen();
    Click("Left_1");
    ASSERT_TRUE(manager->start);
    traces.clear();
    JNIEnv* env = test::Jvm();
    jobject burst =
        test::NewObject("studio/salon/game/test/Senders$Burst", "(II)V", kThreads, kEach);
    ASSERT_NE(burst, nullptr);
    int delivered = 0, frames = 0, mostInAFrame = 0;
    auto count = [&] {
        int n = 0;
        for (auto& t : traces) n += t["kind"] == "hostMessage";
        return n;
    };
    ASSERT_TRUE(FramesUntil(
        [&] {
            int now = count();
            mostInAFrame = std::max(mostInAFrame, now - delivered);
            delivered = now;
            ++frames;
            return delivered >= kThreads * kEach;
        },
        30));
    jclass c = env->GetObjectClass(burst);
    jint accepted = env->CallIntMethod(burst, env->GetMethodID(c, "await", "()I"));
    ASSERT_FALSE(test::JavaFailed());
    EXPECT_EQ(accepted, kThreads * kEach);
    Frames(3);

    std::map<int, int> next;  // thread -> the sequence number expected next
    int lost = 0, twice = 0, outOfOrder = 0;
    std::set<std::pair<int, int>> seen;
    for (auto& t : traces) {
        if (t["kind"] != "hostMessage") continue;
        int k = -1, n = -1;
        ASSERT_EQ(std::sscanf(t["text"].get<std::string>().c_str(), "burst %d %d", &k, &n), 2);
        EXPECT_EQ(t["method"], k % 2 == 0 ? "callMsg" : "callFail");
        if (!seen.insert({k, n}).second) ++twice;
        if (n != next[k]) ++outOfOrder;
        next[k] = n + 1;
    }
    for (int k = 0; k < kThreads; ++k)
        lost += kEach - static_cast<int>(std::count_if(seen.begin(), seen.end(),
                                                       [&](auto& p) { return p.first == k; }));
    std::printf(
        "%d answers from %d Java threads: %zu delivered over %d frames (at most %d in one "
        "frame), %d lost, %d twice, %d out of order, %d traced off the game's thread\n",
        kThreads * kEach, kThreads, seen.size(), frames, mostInAFrame, lost, twice, outOfOrder,
        offThread);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(twice, 0);
    EXPECT_EQ(outOfOrder, 0);
    EXPECT_EQ(offThread, 0);
    EXPECT_TRUE(manager->start);  // the game played on through it
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace salon
