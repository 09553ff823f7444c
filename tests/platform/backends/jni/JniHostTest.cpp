// The JNI host transport against a real JVM: text in both directions, refused answers, missing
// and throwing host methods, answers after the game stopped listening, and the round-trip time.
#include "platform/backends/jni/JniHost.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/Host.h"
#include "platform/Trace.h"
#include "tests/platform/backends/jni/JniFixture.h"

namespace salon {

// Stands where the game's receiver stands, on "ClientIdeObject".
class JniReceiverProbe : public Component {
    SALON_COMPONENT(JniReceiverProbe, Component)
public:
    std::vector<std::string> msg, fail, channel;
    void callMsg(std::string text) { msg.push_back(std::move(text)); }
    void callFail(std::string text) { fail.push_back(std::move(text)); }
    void callChannel(std::string text) { channel.push_back(std::move(text)); }
};

SALON_REFLECT(JniReceiverProbe) {
    SALON_FIELD(msg);
    SALON_FIELD(fail);
    SALON_FIELD(channel);
    SALON_METHOD(callMsg);
    SALON_METHOD(callFail);
    SALON_METHOD(callChannel);
}

namespace {

class JniHostTest : public test::JniFixture {
protected:
    void SetUp() override {
        JniFixture::SetUp();
        LoadText(R"({"objects": [
            {"name": "ClientIdeObject", "components": [{"type": "JniReceiverProbe"}]}]})");
        receiver = Get<JniReceiverProbe>("ClientIdeObject");
        ASSERT_NE(receiver, nullptr);
    }
    JniReceiverProbe* receiver = nullptr;
};

TEST_F(JniHostTest, TextCrossesBothWaysAsUtf8WhateverModifiedUtf8WouldDo) {
    Install(test::NewObject("studio/salon/game/test/EchoHost", "()V"), false);
    struct Case {
        std::string sent, back, points;  // what the game sends, gets back, Java saw
    };
    const Case cases[] = {
        {"", "", ""},
        {"Email:", "Email:", "45 6d 61 69 6c 3a"},
        {"再按一次", "再按一次", "518d 6309 4e00 6b21"},
        {"\xF0\x9F\x8E\x80 ok", "\xF0\x9F\x8E\x80 ok",
         "1f380 20 6f 6b"},                                           // outside the first plane
        {std::string("a\0b", 3), std::string("a\0b", 3), "61 0 62"},  // NUL inside a text
        {"bad \xFF end", "bad \xEF\xBF\xBD end", "62 61 64 20 fffd 20 65 6e 64"},  // not UTF-8
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD", "fffd fffd"},                     // overlong '/'
    };
    for (const Case& c : cases) {
        receiver->msg.clear();
        receiver->fail.clear();
        host::Call("ADShowAlert", c.sent);
        EXPECT_TRUE(receiver->msg.empty()) << "answers wait for the next frame";
        Frames(1);
        ASSERT_EQ(receiver->msg.size(), 1u) << c.points;
        EXPECT_EQ(receiver->msg[0], c.back) << c.points;
        ASSERT_EQ(receiver->fail.size(), 1u);
        EXPECT_EQ(receiver->fail[0], c.points);
    }
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(offThread, 0);
}

TEST_F(JniHostTest, BadAnswersFromJavaThreadsAreRefusedWithATraceLine) {
    Install(RecordingHost("{}", 0, 50));
    struct Case {
        const char16_t* method;  // null: a null String
        const char16_t* text;
        const char* refusal;
    };
    const Case cases[] = {
        {nullptr, u"x", "no method name (null)"},
        {u"callBanana", u"x", "unknown method \"callBanana\""},
        {u"callmsg", u"x", "unknown method \"callmsg\""},
        {u"callMsg", nullptr, "callMsg with a null text"},
        {u"callMsg", u"ok \xD800",
         "the text of callMsg holds a lone surrogate half at character 3"},
        {u"callChannel", u"\xDC00{}",
         "the text of callChannel holds a lone surrogate half at character 0"},
        {u"call\xD83DMsg", u"x", "its method name holds a lone surrogate half"},
    };
    for (const Case& c : cases) {
        traces.clear();
        jstring method = c.method ? test::JavaString(std::u16string_view(c.method)) : nullptr;
        jstring text = c.text ? test::JavaString(std::u16string_view(c.text)) : nullptr;
        EXPECT_FALSE(SendFromThread(method, text)) << c.refusal;
        Frames(1);
        ASSERT_EQ(Errors().size(), 1u) << c.refusal;
        EXPECT_NE(Errors()[0].find(c.refusal), std::string::npos) << Errors()[0];
        EXPECT_TRUE(Traced("hostMessage").empty());
    }
    EXPECT_TRUE(receiver->msg.empty() && receiver->fail.empty() && receiver->channel.empty());
    // The bridge still takes good answers afterwards.
    EXPECT_TRUE(SendFromThread(test::JavaString("callMsg"), test::JavaString("after")));
    Frames(1);
    EXPECT_EQ(receiver->msg, std::vector<std::string>{"after"});
    EXPECT_EQ(offThread, 0);
}

TEST_F(JniHostTest, MissingAndThrowingMethodsFailTheCallAndLeaveJniUsable) {
    struct Case {
        const char* host;
        const char* command;
        const char* failure;
    };
    const Case cases[] = {
        {"studio/salon/game/test/LegacyHost", "TestADShowVideo",
         "host has no method TestADShowVideo (NoSuchMethodError)"},
        // Present but without the one text argument: not a command.
        {"studio/salon/game/test/LegacyHost", "showIconNavtive",
         "host has no method showIconNavtive (NoSuchMethodError)"},
        // Not even a Java name.
        {"studio/salon/game/test/LegacyHost", "on Ready",
         "host has no method on Ready (not a Java method name)"},
    };
    Install(test::NewObject(cases[0].host, "()V"), false);
    for (const Case& c : cases) {
        for (int again = 0; again < 2; ++again) {  // the second call uses the remembered answer
            try {
                host::Call(c.command, "playerNum");
                ADD_FAILURE() << c.command << " must fail";
            } catch (const OperationFailure& e) {
                EXPECT_STREQ(e.what(), c.failure);
            }
            host::Call("onReady", "");  // nothing left pending: the next JNI call works
        }
    }

    Install(test::NewObject("studio/salon/game/test/ThrowingHost", "(Ljava/lang/String;)V",
                            test::JavaString("{}")));
    try {
        host::Call("YinSiZhengCe", "");
        ADD_FAILURE() << "a throwing host method must fail the call";
    } catch (const OperationFailure& e) {
        EXPECT_STREQ(e.what(),
                     "host method YinSiZhengCe threw java.lang.IllegalStateException: policy "
                     "screen unavailable");
    }
    host::Call("onChannelInfo", "");  // the exception was cleared
    EXPECT_TRUE(FramesUntil([&] { return !receiver->channel.empty(); }));
    EXPECT_EQ(receiver->channel, std::vector<std::string>{"{}"});
}

TEST_F(JniHostTest, AnswersWhileNoGameListensAreDroppedQuietly) {
    jobject h = RecordingHost("{}", 0, 50);
    EXPECT_FALSE(SendFromThread(test::JavaString("callMsg"), test::JavaString("early")));
    Install(h);
    EXPECT_TRUE(SendFromThread(test::JavaString("callMsg"), test::JavaString("heard")));
    host::Shutdown();  // the game stops listening; a late answer must not reach freed memory
    EXPECT_FALSE(SendFromThread(test::JavaString("callMsg"), test::JavaString("late")));
    Frames(1);
    EXPECT_TRUE(receiver->msg.empty());
    EXPECT_TRUE(Errors().empty());
}

// The cost of one command and of a command answered by the host's own answer thread, up to the
// moment the answer waits in the game's queue (it is delivered at the next frame).
TEST_F(JniHostTest, RoundTripTime) {
    using Clock = std::chrono::steady_clock;
    auto micros = [](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count();
    };
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    Install(RecordingHost("{\"channelName\":\"test\"}", 0, 50));
    HostBackend* backend = host::Backend();
    std::vector<HostMessage> got;
    std::vector<double> call, roundTrip;
    for (int i = 0; i < 400; ++i) {
        auto t0 = Clock::now();
        host::Call("ADShowNative", "101");
        call.push_back(micros(Clock::now() - t0));
        t0 = Clock::now();
        host::Call("onChannelInfo", "");
        got.clear();
        while (got.empty() && Clock::now() - t0 < std::chrono::seconds(2)) backend->Poll(&got);
        ASSERT_EQ(got.size(), 1u);
        roundTrip.push_back(micros(Clock::now() - t0));
    }
    double c = median(call), r = median(roundTrip);
    std::printf(
        "JVM start %.1f ms; command %.1f us; command answered from the host thread %.1f us "
        "(medians of 400)\n",
        test::JvmStartMillis(), c, r);
    RecordProperty("command_us", std::to_string(c));
    RecordProperty("round_trip_us", std::to_string(r));
    // Far under a frame: nothing on the way waits for a frame or a timer.
    EXPECT_LT(c, 1000);
    EXPECT_LT(r, 4000);
}

}  // namespace
}  // namespace salon
