// The host activity reached over JNI: the phone's side of host::Call.
//
// A command is a public method of the host object named like the command and taking one String
// (studio.salon.game.GameHost lists them). Each name is looked up on the host's class the first
// time it is called and the answer, found or not, is kept. A name the host lacks
// (NoSuchMethodError) and a Java exception thrown by the method are cleared at once and make the
// call fail, with the reason, the way every host failure does.
//
// Answers come through GameBridge.answer on any Java thread (see JniBridge.h); Poll hands them to
// the game on the game's thread, once a frame. Created, called and destroyed on the game's thread
// (attached to the VM if it was not); the VM must outlive it. It keeps its own global reference
// to the host object and listens to GameBridge from construction to destruction.
#pragma once

#include <jni.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backends/host/HostBackend.h"
#include "platform/backends/jni/JniBridge.h"

namespace salon {

class JniHost : public HostBackend {
public:
    // `host`: any reference to the Java host object (not null).
    JniHost(JavaVM* vm, jobject host);
    ~JniHost() override;

    bool Call(std::string_view method, std::string_view argument, std::string* error) override;
    void Poll(std::vector<HostMessage>* out) override;

private:
    struct Method {
        std::string name;
        jmethodID id;  // null: the host has no such method
    };
    JNIEnv* Env(std::string* error);
    const Method& Find(JNIEnv* env, std::string_view name);
    std::string Describe(JNIEnv* env, jthrowable thrown);

    JavaVM* _vm;
    jobject _host = nullptr;  // global reference
    jclass _class = nullptr;  // global reference to the host's class
    bool _attached = false;   // this backend attached the game's thread
    std::vector<Method> _methods;
    std::shared_ptr<jni::Inbox> _inbox;
    std::vector<std::string> _refusals;  // reused every frame
};

namespace jni {
// The backend for the host that the activity installed with GameBridge.install, through the VM
// that RegisterBridge saw; null (with the reason) when either is missing.
std::unique_ptr<JniHost> HostFromActivity(std::string* error);
}  // namespace jni

}  // namespace salon
