// The native side of the Java class studio.salon.game.GameBridge: the one door through which the
// host activity reaches the game.
//
//   GameBridge.install(host)        the activity hands over its host object (kept as a global
//                                   reference until the next install or Forget);
//   GameBridge.answer(method, text) an answer to "ClientIdeObject", from any Java thread. It is
//                                   checked and queued at once and never waits for the game:
//                                   JniHost hands it to the game on the game's thread at the next
//                                   frame. Refused (false, and a traced line at that frame) for a
//                                   null or unknown method, a null text or text with a lone
//                                   surrogate half; dropped (false) while no game listens.
//
// Internal to platform/: game code never includes this header.
#pragma once

#include <jni.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/backends/host/HostBackend.h"

namespace salon::jni {

constexpr const char* kBridgeClass = "studio/salon/game/GameBridge";
constexpr const char* kReceiver = "ClientIdeObject";

// Binds GameBridge's native methods to this library and remembers the VM. Once per VM, from a
// thread whose class loader sees the class (JNI_OnLoad on a phone). False with the reason.
bool RegisterBridge(JNIEnv* env, std::string* error);
JavaVM* Vm();

// A new global reference (the caller's to delete) to the host object of the last
// GameBridge.install, or null when none was installed.
jobject InstalledHost(JNIEnv* env);
// Drops the installed host and the listening inbox: before the VM goes away.
void Forget(JNIEnv* env);

// Where accepted answers and refusals wait for the game's thread.
class Inbox {
public:
    void Push(HostMessage message) { _messages.Push(std::move(message)); }
    void Refuse(std::string why);
    // Moves everything waiting into the two lists (which keep their capacity).
    void TakeAll(std::vector<HostMessage>* messages, std::vector<std::string>* refusals);

private:
    HostMessageQueue _messages;
    std::mutex _lock;
    std::vector<std::string> _refusals;
};

// The inbox that answers go to from now on; the last one to listen wins.
void Listen(std::shared_ptr<Inbox> inbox);
// Stops answers going to `inbox` (if it is still the listening one): they are dropped then.
void StopListening(const Inbox* inbox);

}  // namespace salon::jni
