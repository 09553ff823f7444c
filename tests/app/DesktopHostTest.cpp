// host::Call, the call log and the delivery of host messages, with the desktop stand-in and with
// a backend that answers from another thread as a phone's host does.
#include "platform/Host.h"

#include <thread>

#include "app/DesktopHost.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Trace.h"
#include "platform/runtime/World.h"
#include "tests/support/DeviceServicesFixture.h"
#include "tests/support/RecordingDevice.h"
#include "tests/support/TempFiles.h"

namespace salon {

// Calls the host every frame; `afterCall` counts the updates that got past the call.
class HostCallerProbe : public Component {
    SALON_COMPONENT(HostCallerProbe, Component)
public:
    std::string command = "ADShowVideo";
    int32_t updates = 0;
    int32_t afterCall = 0;

protected:
    void Update() override {
        ++updates;
        // When the host lacks the method, Call throws out of Update, so the next line is skipped
        // although updates has already been counted. The two counters drift apart by one for each
        // failing frame.
        host::Call(command, "playerNum");
        ++afterCall;
    }
};

// Stands where the game's receiver stands: on "ClientIdeObject", taking the host's messages.
class HostReceiverProbe : public Component {
    SALON_COMPONENT(HostReceiverProbe, Component)
public:
    // Each operation fills its own list in the order of arrival, so a test can tell which answer
    // came and how often.
    std::vector<std::string> channel, msg, fail;
    double lastAt = -1;  // real time of the last message
    void callChannel(std::string text) { Note(channel, text); }
    void callMsg(std::string text) { Note(msg, text); }
    void callFail(std::string text) { Note(fail, text); }

private:
    // The three operations share this, so lastAt belongs to whichever message came last, whatever
    // list it went to.
    void Note(std::vector<std::string>& list, const std::string& text) {
        list.push_back(text);
        lastAt = time::RealTime();
    }
};

// Counts the presses that reach the scene. It sits on Button, whose 2 by 2 collider is what the
// taps at {0, 0} aim for.
class HostPressProbe : public Component {
    SALON_COMPONENT(HostPressProbe, Component)
public:
    int32_t presses = 0;

protected:
    void PointerPress() override { ++presses; }
};

SALON_REFLECT(HostCallerProbe) {
    SALON_FIELD(command);
    SALON_FIELD(updates);
    SALON_FIELD(afterCall);
}
// The operations are registered under the names that host messages carry as text, such as
// "callMsg". A message naming an operation that is not listed here finds no receiver.
SALON_REFLECT(HostReceiverProbe) {
    SALON_FIELD(channel);
    SALON_FIELD(msg);
    SALON_FIELD(fail);
    SALON_METHOD(callChannel);
    SALON_METHOD(callMsg);
    SALON_METHOD(callFail);
}
SALON_REFLECT(HostPressProbe) {
    SALON_FIELD(presses);
}

namespace {

constexpr const char* kScene = R"({"objects": [
    {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}]},
    {"name": "ClientIdeObject", "components": [{"type": "HostReceiverProbe"}]},
    {"name": "Button", "components": [{"type": "BoxCollider2D", "fields": {"size": [2, 2]}},
                                      {"type": "HostPressProbe"}]}]})";

class HostTest : public test::DeviceServicesFixture {
protected:
    // The base set-up has to come first, as the scene is loaded into what it prepares. A null
    // receiver is fatal here, and GoogleTest then skips the test body, so the tests use the
    // pointer unchecked.
    void SetUp() override {
        DeviceServicesFixture::SetUp();
        LoadText(kScene);
        receiver = Get<HostReceiverProbe>("ClientIdeObject");
        ASSERT_NE(receiver, nullptr);
    }
    DesktopHost& UseDesktopHost(bool autoAnswer, std::vector<std::string> missing = {},
                                std::string channelJson = {}) {
        auto h = std::make_unique<DesktopHost>(
            DesktopHostOptions{autoAnswer, std::move(missing), std::move(channelJson)});
        // The reference is taken before the move, which leaves h empty. The installed backend owns
        // the object from then on, so the reference must not be used once another backend replaces
        // it or the host shuts down.
        DesktopHost& ref = *h;
        host::SetBackend(std::move(h));
        return ref;
    }
    // Found in the scene that SetUp loads. The tests that load a scene of their own afterwards
    // leave this pointer alone.
    HostReceiverProbe* receiver = nullptr;
};

TEST_F(HostTest, AMissingMethodFailsAndIsStillTraced) {
    UseDesktopHost(false, {"ADShowVideo", "YinSiZhengCe"});
    try {
        host::Call("ADShowVideo", "playerNum");
        // Reached only when Call returns normally. An exception of another type is not caught
        // below and fails the test as well.
        FAIL() << "a missing method must fail";
    } catch (const OperationFailure& e) {
        EXPECT_STREQ(e.what(), "host has no method ADShowVideo");
    }
    EXPECT_NO_THROW(host::Call("TestADShowVideo", "playerNum"));  // only the listed names fail
    auto calls = Traced("host");
    // The throwing call has its trace entry too, and the entries keep call order, so the failed
    // call is at index 0.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0]["command"], "ADShowVideo");
    EXPECT_EQ(calls[0]["arg"], "playerNum");
    EXPECT_EQ(calls[1]["command"], "TestADShowVideo");
}

TEST_F(HostTest, AFailingCallEndsOnlyThatUpdateAndTheRunGoesOn) {
    UseDesktopHost(false, {"ADShowVideo"});
    LoadText(R"({"objects": [{"name": "Caller", "components": [{"type": "HostCallerProbe"}]}]})");
    auto* caller = Get<HostCallerProbe>("Caller");
    Frames(4);  // Start in the first frame, updates in every frame
    // All four updates began and none got past the call, so the exception ended each Update but
    // neither the component nor the frame loop.
    EXPECT_EQ(caller->updates, 4);
    EXPECT_EQ(caller->afterCall, 0);
    auto errors = Traced("error");
    // The error is reported anew in each of the four frames, not just the first time it occurs.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_NE(errors[0]["text"].get<std::string>().find("host has no method ADShowVideo"),
              std::string::npos);
    EXPECT_TRUE(Logged("host has no method ADShowVideo"));
    // A method the host has goes through.
    caller->command = "ADShowNative";
    Frames(1);
    EXPECT_EQ(caller->afterCall, 1);
}

TEST_F(HostTest, CallLogHasOneLinePerCall) {
    test::TempFolder folder;
    std::string path = folder.Path("host.log"), error;
    ASSERT_TRUE(host::SetCallLog(path, &error)) << error;
    UseDesktopHost(false, {"ADShowVideo"});
    host::Call("onReady", "");
    host::Call("ADShowNative", "101");
    EXPECT_THROW(host::Call("ADShowVideo", "playerNum"), OperationFailure);
    // Tabs and line ends inside an argument are written as \t and \n, and a backslash is doubled.
    // A real tab therefore only separates the method from its argument, a real line end only
    // closes a call, and the text can be read back without ambiguity.
    host::Call("ADShowAlert", "two\tparts\nand a \\");
    host::Shutdown();  // closes the log
    EXPECT_EQ(test::TempFolder::Read(path),
              "onReady\t\n"
              "ADShowNative\t101\n"
              "ADShowVideo\tplayerNum\n"
              "ADShowAlert\ttwo\\tparts\\nand a \\\\\n");
    // The log's folder has to exist already: opening does not create it, and the failure comes
    // back as false instead of an exception.
    EXPECT_FALSE(host::SetCallLog(folder.Path("no/such/folder/host.log"), &error));
}

TEST_F(HostTest, AutoAnswersChannelInfoAfterItsDelayOnTheRealClock) {
    UseDesktopHost(true);
    time::SetTimeScale(0);  // a paused game still hears the host
    Frames(1);
    double asked = runtime::RealTime();
    host::Call("onChannelInfo", "");
    // Stops 0.02 s short of the answer. The 0.04 s run further down then passes the due time by
    // about 0.02 s, a little more than one frame of 1/60 s.
    RunSeconds(DesktopHost::kChannelAnswerDelay - 0.02);
    EXPECT_TRUE(receiver->channel.empty());
    RunSeconds(0.04);
    ASSERT_EQ(receiver->channel.size(), 1u);
    // Messages arrive during a frame, so an answer can be up to one frame late. The extra 1e-6
    // absorbs rounding.
    EXPECT_NEAR(receiver->lastAt - asked, DesktopHost::kChannelAnswerDelay, 1.0 / 60 + 1e-6);
    auto info = nlohmann::json::parse(receiver->channel[0]);
    EXPECT_EQ(info["channelName"], "test");
    EXPECT_EQ(info["platform"], "Pc");
    EXPECT_TRUE(info["mail"].is_string());
    for (const char* flag : {"moreGames", "ysclBtn", "showMail", "showAdIcon", "showLogout"})
        EXPECT_EQ(info[flag], true) << flag;
    auto messages = Traced("hostMessage");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]["method"], "callChannel");
    EXPECT_EQ(messages[0]["text"], receiver->channel[0]);
    // Runs well past the answer, so that a repeated one would show up in the count.
    RunSeconds(1);
    EXPECT_EQ(receiver->channel.size(), 1u);  // one answer per request
}

TEST_F(HostTest, AutoAnswersWithTheConfiguredChannelText) {
    UseDesktopHost(true, {}, R"({"channelName":"oppo","showAdIcon":true})");
    host::Call("onChannelInfo", "");
    RunSeconds(0.5);
    ASSERT_EQ(receiver->channel.size(), 1u);
    // The configured text arrives character for character: it is not rebuilt as JSON, and no
    // default fields are added to it.
    EXPECT_EQ(receiver->channel[0], R"({"channelName":"oppo","showAdIcon":true})");
}

TEST_F(HostTest, AutoVideoCoversTheGameThenAnswersCallMsg) {
    DesktopHost& stand = UseDesktopHost(true);
    auto* button = Get<HostPressProbe>("Button");
    Frames(1);
    double asked = runtime::RealTime();
    host::Call("TestADShowVideo", "playerNum");
    EXPECT_TRUE(stand.ShowingVideo());
    Tap({0, 0});  // taken by the pretend video, not the game
    EXPECT_EQ(button->presses, 0);
    // The refused second video does not throw. Its answer comes through callFail on the next
    // frame, while the first video keeps running.
    host::Call("ADShowVideo", "playerNum");  // one video at a time
    Frames(1);
    ASSERT_EQ(receiver->fail.size(), 1u);
    // The steps since the request may have used up part of the video's time, so the rest is worked
    // out from asked. This stops 0.1 s before the end, and the 0.15 s run below goes about 0.05 s
    // past it.
    RunSeconds(DesktopHost::kVideoSeconds - 0.1 - (runtime::RealTime() - asked));
    EXPECT_TRUE(receiver->msg.empty());
    RunSeconds(0.15);
    // Two videos were asked for but only one callMsg arrives, as the refused request earns no
    // reward answer.
    ASSERT_EQ(receiver->msg.size(), 1u);
    EXPECT_FALSE(receiver->msg[0].empty());  // the game ignores an empty callMsg
    EXPECT_FALSE(stand.ShowingVideo());
    Tap({0, 0});
    EXPECT_EQ(button->presses, 1);
}

TEST_F(HostTest, ManualAnswersNothingAndDoesNothing) {
    DesktopHost& stand = UseDesktopHost(false);
    host::Call("onChannelInfo", "");
    host::Call("TestADShowVideo", "playerNum");
    host::Call("ADShowAlert", "hello");
    host::Call("ADShowQuit", "");
    EXPECT_FALSE(stand.ShowingVideo());
    // Five seconds outlast every automatic answer: the drawing test below finds both the video and
    // the toast gone after three.
    RunSeconds(5);
    EXPECT_TRUE(receiver->channel.empty() && receiver->msg.empty() && receiver->fail.empty());
    EXPECT_TRUE(Traced("hostMessage").empty());
    EXPECT_TRUE(stand.Toast().empty());
    EXPECT_FALSE(runtime::QuitRequested());
    // Script lines answer instead; they reach the receiver the same way.
    runtime::DeliverHostMessage("ClientIdeObject", "callMsg", "1");
    // No frame has run since the delivery, so DeliverHostMessage calls the receiver at once,
    // whereas messages queued by a backend wait for the next frame.
    EXPECT_EQ(receiver->msg.size(), 1u);
}

TEST_F(HostTest, AutoShowsAlertsQuitsAndLogsTheRest) {
    DesktopHost& stand = UseDesktopHost(true);
    host::Call("ADShowAlert", "再按一次退出");
    EXPECT_EQ(stand.Toast(), "再按一次退出");
    // Checks the toast 0.05 s before its end, and the next 0.1 s takes it 0.05 s beyond.
    RunSeconds(DesktopHost::kToastSeconds - 0.05);
    EXPECT_EQ(stand.Toast(), "再按一次退出");
    RunSeconds(0.1);
    EXPECT_TRUE(stand.Toast().empty());
    host::Call("ADShowNative", "101");
    EXPECT_TRUE(Logged("ADShowNative"));
    EXPECT_FALSE(runtime::QuitRequested());
    host::Call("ADShowQuit", "");
    // Quitting is only a request that can be read back, so the test process itself goes on.
    EXPECT_TRUE(runtime::QuitRequested());
}

// A host that answers from its own thread, as the phone's does through JNI.
class ThreadedHost : public HostBackend {
public:
    bool Call(std::string_view method, std::string_view, std::string*) override {
        std::string m(method);
        // The join makes sure that all three messages are queued, in this order, before Call
        // returns, and that the thread never outlives the object it captured. The two strays go
        // first to show that they do not hold up the good message behind them.
        std::thread([this, m] {
            queue.Push({"Nobody", "callMsg", "lost"});
            queue.Push({"ClientIdeObject", "noSuchOperation", "lost"});
            queue.Push({"ClientIdeObject", "callMsg", m});
        }).join();
        // True reports the call as taken, so host::Call does not throw and the error text can stay
        // unset.
        return true;
    }
    // TakeAll empties the queue, which is why the second frame in the test below delivers nothing
    // again.
    void Poll(std::vector<HostMessage>* out) override { queue.TakeAll(out); }
    HostMessageQueue queue;
};

TEST_F(HostTest, MessagesQueuedOnAnotherThreadArriveOnTheNextFrameAndStraysAreIgnored) {
    host::SetBackend(std::make_unique<ThreadedHost>());
    host::Call("ADShowVideo", "playerNum");
    EXPECT_TRUE(receiver->msg.empty());  // nothing runs game code outside the frame
    Frames(1);
    ASSERT_EQ(receiver->msg.size(), 1u);
    EXPECT_EQ(receiver->msg[0], "ADShowVideo");
    EXPECT_TRUE(Logged("unknown object Nobody"));
    EXPECT_TRUE(Logged("noSuchOperation has no receiver on ClientIdeObject"));
    // Strays are traced like the delivered message, so the trace shows all that the host sent, not
    // just what the game heard.
    EXPECT_EQ(Traced("hostMessage").size(), 3u);
    Frames(1);
    EXPECT_EQ(receiver->msg.size(), 1u);
}

// A screen layer that takes every press, standing for the UI toolkit's.
class GreedyLayer : public OverlayLayer {
public:
    bool TakePress(Vector2) override { return ++presses, true; }
    void Frame() override {}
    void Draw() override {}
    int presses = 0;
};

TEST_F(HostTest, ThePretendVideoStaysOnTopOfLayersAddedLater) {
    UseDesktopHost(true);
    GreedyLayer ui;
    // Pushed last, ui would be on top of the host's layer. The list holds a bare pointer to this
    // local, so the erase at the end of the test has to take it out before ui goes out of scope.
    World::Get().overlays.push_back(&ui);
    LoadText(kScene);  // a scene load puts the host's layer back on top
    host::Call("ADShowVideo", "playerNum");
    Tap({0, 0});
    EXPECT_EQ(ui.presses, 0);
    RunSeconds(DesktopHost::kVideoSeconds + 0.1);
    Tap({0, 0});
    EXPECT_EQ(ui.presses, 1);
    std::erase(World::Get().overlays, &ui);
}

class HostDrawingTest : public HostTest {
protected:
    // The configuration is filled in by the constructor because GoogleTest calls SetUp only
    // afterwards, and the device must be in place by then.
    HostDrawingTest() : device(640, 360) {
        config.width = 640;
        config.height = 360;
        config.device = &device;
    }
    test::RecordingDevice device;
    test::TempFolder folder;
};

TEST_F(HostDrawingTest, VideoAndToastAreDrawnAndMarkedAsPretend) {
    ASSERT_TRUE(device.Ok());
    UseDesktopHost(true);
    host::Call("TestADShowVideo", "playerNum");
    host::Call("ADShowAlert", "视频");
    std::string error;
    ASSERT_TRUE(runtime::Screenshot(folder.Path("shot.png"), &error)) << error;
    EXPECT_NE(
        std::find(device.texts.begin(), device.texts.end(), "PRETEND VIDEO \u2014 no real advert"),
        device.texts.end());
    EXPECT_NE(std::find(device.texts.begin(), device.texts.end(), "视频"), device.texts.end());
    size_t drawnWhileShowing = device.drawn.size();
    EXPECT_GE(drawnWhileShowing, 4u);  // backdrop, picture, progress, banner, toast
    RunSeconds(3);
    // The device keeps adding to its list, so it is cleared to let the second screenshot be judged
    // alone.
    device.drawn.clear();
    ASSERT_TRUE(runtime::Screenshot(folder.Path("after.png"), &error)) << error;
    EXPECT_TRUE(device.drawn.empty());  // an empty scene with nothing pretend left
}

}  // namespace
}  // namespace salon
