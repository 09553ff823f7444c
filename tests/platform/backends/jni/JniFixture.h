// A headless runtime whose host is a Java object reached through the JNI bridge, the way the
// phone's activity installs it. Traces are collected with the thread they were written on.
#pragma once

#include <jni.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "platform/backends/jni/JniBridge.h"
#include "platform/backends/jni/JniHost.h"
#include "tests/platform/backends/jni/JvmEnvironment.h"
#include "tests/support/DeviceServicesFixture.h"

namespace salon::test {

class JniFixture : public DeviceServicesFixture {
protected:
    void SetUp() override {
        ASSERT_NE(Jvm(), nullptr);
        // The test's own local references live until the test ends, whatever it creates.
        ASSERT_EQ(Jvm()->PushLocalFrame(64), JNI_OK);
        DeviceServicesFixture::SetUp();
        gameThread = std::this_thread::get_id();
        runtime::SetTraceWriter([this](std::string_view line) {
            traces.push_back(nlohmann::json::parse(line));
            offThread += std::this_thread::get_id() != gameThread;
        });
    }
    void TearDown() override {
        host::Shutdown();
        jni::Forget(Jvm());
        for (jobject h : _defaultHosts) CallVoid(h, "shutdown");
        for (jobject h : _defaultHosts) Jvm()->DeleteGlobalRef(h);
        DeviceServicesFixture::TearDown();
        Jvm()->PopLocalFrame(nullptr);
    }

    // Installs `host` as the activity does (GameBridge.install) and makes it the run's host.
    // `isDefaultHost`: its answer thread is stopped after the test.
    void Install(jobject host, bool isDefaultHost = true) {
        JNIEnv* env = Jvm();
        jclass bridge = env->FindClass(jni::kBridgeClass);
        ASSERT_NE(bridge, nullptr);
        jmethodID install = env->GetStaticMethodID(bridge, "install", "(Ljava/lang/Object;)V");
        ASSERT_NE(install, nullptr);
        env->CallStaticVoidMethod(bridge, install, host);
        ASSERT_FALSE(JavaFailed());
        env->DeleteLocalRef(bridge);
        if (isDefaultHost) _defaultHosts.push_back(env->NewGlobalRef(host));
        std::string why;
        auto backend = jni::HostFromActivity(&why);
        ASSERT_NE(backend, nullptr) << why;
        host::SetBackend(std::move(backend));
    }
    // A RecordingHost (the default host, remembering its commands); a null channelJson keeps
    // the default host's channel.
    jobject RecordingHost(const char* channelJson, jlong channelDelayMs, jlong videoMs) {
        return NewObject("studio/salon/game/test/RecordingHost", "(Ljava/lang/String;JJ)V",
                         channelJson ? JavaString(channelJson) : nullptr, channelDelayMs, videoMs);
    }
    // One answer sent from a new Java thread; what GameBridge.answer returned.
    bool SendFromThread(jstring method, jstring text) {
        JNIEnv* env = Jvm();
        jclass c = env->FindClass("studio/salon/game/test/Senders");
        jmethodID m =
            env->GetStaticMethodID(c, "fromThread", "(Ljava/lang/String;Ljava/lang/String;)Z");
        bool accepted = env->CallStaticBooleanMethod(c, m, method, text);
        EXPECT_FALSE(JavaFailed());
        env->DeleteLocalRef(c);
        return accepted;
    }
    // Runs frames, giving Java threads wall-clock time, until `done` or `seconds` have passed.
    bool FramesUntil(const std::function<bool()>& done, double seconds = 5) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return true;
    }
    // The texts of the traced failures.
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (auto& t : Traced("error")) out.push_back(t["text"]);
        return out;
    }
    bool ErrorHas(const std::string& part) const {
        for (const std::string& e : Errors())
            if (e.find(part) != std::string::npos) return true;
        return false;
    }

    std::thread::id gameThread;
    int offThread = 0;  // trace lines written on another thread than the game's

private:
    std::vector<jobject> _defaultHosts;
};

}  // namespace salon::test
