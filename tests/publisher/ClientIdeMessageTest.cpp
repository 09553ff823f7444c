/*
 * Checks the two-way traffic between ClientIdeSystem::Control, which sends commands to the host
 * with an optional callback, and ClientIdeMessage, which takes the host's answers. Video requests
 * are settled by callMsg or callFail, channel requests by callChannel, which also updates the
 * fields stored on the receiver. The tests pin down how long a callback is kept, who gets an
 * answer and what remains after unreadable text. Each one starts with a receiver already loaded,
 * since answers are delivered to its object by name.
 */
#include "publisher/ClientIdeMessage.h"

#include "app/DesktopHost.h"
#include "publisher/ClientIde.h"
#include "publisher/ClientIdeSystem.h"
#include "tests/support/HostTrace.h"

namespace salon {
namespace {

// Also loaded a second time, under another scene name, to produce a duplicate receiver.
constexpr const char* kReceiverScene = R"({"objects": [
    {"name": "ClientIdeObject", "components": [{"type": "ClientIdeMessage"}]}]})";

class Bridge : public test::HostTraceFixture {
protected:
    void SetUp() override {
        HostTraceFixture::SetUp();
        LoadText(kReceiverScene);
        receiver = ClientIdeMessage::Instance;
        // A fatal failure in SetUp skips the test body, so the tests can use receiver without
        // checking it for null.
        ASSERT_NE(receiver, nullptr);
    }
    void Host(const char* method, const std::string& text) {
        runtime::DeliverHostMessage("ClientIdeObject", method, text);
    }
    // Not owned: the object belongs to the scene system. It outlives the loading of another scene,
    // which the duplicate test relies on.
    ClientIdeMessage* receiver = nullptr;
};

TEST_F(Bridge, ReceiverAnnouncesItselfOnce) {
    auto calls = HostCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_pair(std::string("onReady"), std::string()));
    EXPECT_TRUE(Logged("赋值自身instance"));
}

// The first "done" runs the callback and uses it up, so trues stops at 1 when the second arrives.
// The later callFail finds no callback, leaving falses at 0, yet its text is still logged.
TEST_F(Bridge, TestVideoRequestKeepsItsCallbackUntilOneAnswer) {
    int trues = 0, falses = 0;
    ClientIdeSystem::Control(ClientIde::Video, "playerNum", true,
                             BoolCallback([&](bool ok) { ok ? ++trues : ++falses; }));
    EXPECT_EQ(HostCalls().back(),
              std::make_pair(std::string("TestADShowVideo"), std::string("playerNum")));
    Host("callMsg", "");  // an empty text leaves the request pending
    EXPECT_EQ(trues, 0);
    Host("callMsg", "done");
    Host("callMsg", "done");
    EXPECT_EQ(trues, 1);
    Host("callFail", "closed");
    EXPECT_EQ(falses, 0);
    EXPECT_TRUE(Logged("err：closed"));
}

TEST_F(Bridge, FailedVideoCallsBackFalse) {
    int falses = 0;
    ClientIdeSystem::Control(ClientIde::Video, "playerNum", true, BoolCallback([&](bool ok) {
                                 if (!ok) ++falses;
                             }));
    Host("callFail", "skipped");
    EXPECT_EQ(falses, 1);
}

// A BoolCallback passed with Native is accepted by Control, but neither a success nor a failure
// from the host runs it.
TEST_F(Bridge, CallbackWithAnotherCommandIsNeverCalled) {
    int calls = 0;
    ClientIdeSystem::Control(ClientIde::Native, "101", BoolCallback([&](bool) { ++calls; }));
    Host("callMsg", "x");
    Host("callFail", "x");
    EXPECT_EQ(calls, 0);
}

// The vivo answer runs first and second; the request made inside second must not join that round,
// so later is still 0. The xiaomi answer then runs only later, making the sum 3. The oppo answer
// finds nobody waiting but still updates the receiver.
TEST_F(Bridge, OneChannelAnswerReachesEveryRequestWaitingForIt) {
    int first = 0, second = 0, later = 0;
    ClientIdeSystem::Control(ClientIde::ChannelInfo,
                             ChannelCallback([&](const ChannelObj&) { ++first; }));
    ClientIdeSystem::Control(ClientIde::ChannelInfo, ChannelCallback([&](const ChannelObj& ch) {
                                 ++second;
                                 EXPECT_EQ(ch.initChannel, Channel::vivo);
                                 // A request made while answering waits for the next answer.
                                 ClientIdeSystem::Control(
                                     ClientIde::ChannelInfo,
                                     ChannelCallback([&](const ChannelObj& again) {
                                         ++later;
                                         EXPECT_EQ(again.initChannel, Channel::xiaomi);
                                     }));
                             }));
    Host("callChannel", R"({"channelName": "vivo"})");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(later, 0);
    Host("callChannel", R"({"channelName": "xiaomi"})");
    Host("callChannel", R"({"channelName": "oppo"})");
    EXPECT_EQ(first + second + later, 3);
    EXPECT_EQ(receiver->initChannel, Channel::oppo);
}

// While one video is pending, a second request is neither sent nor remembered: its callback runs
// for neither answer, so no entry starting with 2 appears in results.
TEST_F(Bridge, ASecondVideoRequestLeavesTheFirstItsAnswer) {
    std::vector<std::string> results;
    ClientIdeSystem::Control(ClientIde::Video, "playerNum", true, BoolCallback([&](bool ok) {
                                 results.push_back(ok ? "1 ok" : "1 no");
                             }));
    ClientIdeSystem::Control(ClientIde::Video, "playerNum", true, BoolCallback([&](bool ok) {
                                 results.push_back(ok ? "2 ok" : "2 no");
                             }));
    int videoCalls = 0;
    // The comparison adds 1 for a match and 0 otherwise; other calls, such as onReady, are in the
    // same trace.
    for (auto& [command, arg] : HostCalls()) videoCalls += command == "TestADShowVideo";
    EXPECT_EQ(videoCalls, 1) << "the second request is not sent";
    Host("callMsg", "watched");
    EXPECT_EQ(results, std::vector<std::string>{"1 ok"});
    // Once answered, a new request goes out again.
    ClientIdeSystem::Control(ClientIde::Video, "playerNum", true, BoolCallback([&](bool ok) {
                                 results.push_back(ok ? "3 ok" : "3 no");
                             }));
    Host("callFail", "closed");
    EXPECT_EQ(results, (std::vector<std::string>{"1 ok", "3 no"}));
}

TEST_F(Bridge, AChannelRequestTheHostCannotTakeIsAnsweredWithWhatIsKnown) {
    Host("callChannel", R"({"channelName": "huawei", "showAdIcon": true})");
    // This request goes out while the host still takes onChannelInfo, so it stays pending when the
    // backend is replaced below.
    int waiting = 0;
    ClientIdeSystem::Control(ClientIde::ChannelInfo,
                             ChannelCallback([&](const ChannelObj&) { ++waiting; }));
    DesktopHostOptions lacking;
    lacking.missing = {"onChannelInfo"};
    host::SetBackend(std::make_unique<DesktopHost>(lacking));
    std::vector<ChannelObj> answers;
    // The failed call leaves one error in the trace, and this callback alone is run at once with
    // the receiver's stored fields, here huawei and showAdIcon true from the first answer. It is
    // then finished: the "{}" below reaches only the earlier request.
    ClientIdeSystem::Control(ClientIde::ChannelInfo,
                             ChannelCallback([&](const ChannelObj& ch) { answers.push_back(ch); }));
    ASSERT_EQ(answers.size(), 1u) << "answered at once";
    EXPECT_EQ(answers[0].initChannel, Channel::huawei);
    EXPECT_TRUE(answers[0].showAdIcon);
    EXPECT_EQ(waiting, 0) << "the earlier request still waits for the host";
    EXPECT_EQ(Count("error"), 1);
    Host("callChannel", "{}");
    EXPECT_EQ(waiting, 1);
    EXPECT_EQ(answers.size(), 1u);
    host::Shutdown();
}

// One answer text and the receiver fields expected after it.
struct ChannelCase {
    const char* json;
    Channel channel;
    bool showAdIcon;
    std::string mail;
    Platform platform;
};

TEST_F(Bridge, ChannelAnswersSetEveryField) {
    // The rows share one receiver, so they also prove that a missing key returns its field to the
    // default: showAdIcon is true after the second row and false after the third. A channel name
    // made of digits is read as the enumerator's number, so "7" gives Channel::oppo.
    const ChannelCase cases[] = {
        {"{}", Channel::Null, false, "", Platform::Null},
        {R"({"channelName": "oppo", "showAdIcon": true})", Channel::oppo, true, "", Platform::Null},
        {R"({"channelName": "7"})", Channel::oppo, false, "", Platform::Null},
        {R"({"mail": "a@b.c", "platform": "Pc", "showAdIcon": true})", Channel::Null, true, "a@b.c",
         Platform::Pc},
    };
    for (const ChannelCase& c : cases) {
        int delivered = 0;
        // Registered anew for each row, because every answer uses up the request it serves.
        ClientIdeSystem::Control(ClientIde::ChannelInfo, ChannelCallback([&](const ChannelObj& ch) {
                                     ++delivered;
                                     EXPECT_EQ(ch.initChannel, c.channel) << c.json;
                                 }));
        Host("callChannel", c.json);
        EXPECT_EQ(delivered, 1) << c.json;
        EXPECT_EQ(receiver->initChannel, c.channel) << c.json;
        EXPECT_EQ(receiver->showAdIcon, c.showAdIcon) << c.json;
        EXPECT_EQ(receiver->mail, c.mail) << c.json;
        EXPECT_EQ(receiver->platform, c.platform) << c.json;
        EXPECT_FALSE(receiver->moreGames) << c.json;
    }
}

// Empty text differs from "{}": it leaves the stored fields alone instead of resetting them, so
// huawei and moreGames survive and are handed to the waiting callback.
TEST_F(Bridge, EmptyChannelTextKeepsTheFieldsAndStillAnswers) {
    Host("callChannel", R"({"channelName": "huawei", "moreGames": true})");
    int delivered = 0;
    ClientIdeSystem::Control(ClientIde::ChannelInfo, ChannelCallback([&](const ChannelObj& ch) {
                                 ++delivered;
                                 EXPECT_TRUE(ch.moreGames);
                             }));
    Host("callChannel", "");
    EXPECT_EQ(delivered, 1);
    EXPECT_EQ(receiver->initChannel, Channel::huawei);
    EXPECT_TRUE(Logged("使用默认参数"));
}

TEST_F(Bridge, BadChannelTextEndsAtTheFaultyKeyAndKeepsTheRequest) {
    // Two texts are not a JSON object; the others fail on a value: a number for mail, an unknown
    // channel name, a string for moreGames. The order matters, as the last text sets wx before its
    // fault and the check below expects that channel.
    const char* bad[] = {"[1, 2]", "not json", R"({"channelName": "vivo", "mail": 3})",
                         R"({"channelName": "nowhere"})",
                         R"({"channelName": "wx", "moreGames": "yes"})"};
    int delivered = 0;
    ClientIdeSystem::Control(ClientIde::ChannelInfo,
                             ChannelCallback([&](const ChannelObj&) { ++delivered; }));
    // Counted as a difference, so that only the errors of these five texts matter, one for each.
    int errorsBefore = Count("error");
    for (const char* text : bad) Host("callChannel", text);
    EXPECT_EQ(delivered, 0);
    EXPECT_EQ(Count("error") - errorsBefore, 5);
    // Fields read before the fault keep their new values.
    EXPECT_EQ(receiver->initChannel, Channel::wx);
    // The number given for mail was refused, not turned into text.
    EXPECT_EQ(receiver->mail, "");
    Host("callChannel", "{}");
    EXPECT_EQ(delivered, 1);
}

// The first receiver stays in charge: Instance still points to it, its channel fields are
// untouched, and the newcomer goes away without sending a second onReady.
TEST_F(Bridge, LaterReceiverRemovesItselfAndKeepsTheChannel) {
    Host("callChannel", R"({"channelName": "test", "showLogout": true})");
    LoadText(kReceiverScene, "Second");
    Frames(1);
    EXPECT_EQ(ClientIdeMessage::Instance, receiver);
    EXPECT_EQ(receiver->initChannel, Channel::test);
    EXPECT_TRUE(receiver->showLogout);
    EXPECT_TRUE(Logged("销毁自身"));
    int readies = 0;
    for (auto& c : HostCalls()) readies += c.first == "onReady";
    EXPECT_EQ(readies, 1);
    int receivers = 0;
    // Passing true includes inactive objects, so a duplicate that was merely switched off would
    // still be counted.
    for (auto* r : scenes::FindAll<ClientIdeMessage>(true)) receivers += r != nullptr;
    EXPECT_EQ(receivers, 1);
}

}  // namespace
}  // namespace salon
