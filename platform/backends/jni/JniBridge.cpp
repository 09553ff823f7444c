/*
 * Lets Java threads leave text for the game's thread, and keeps the VM, the host reference and the
 * listening inbox behind one lock. RegisterBridge ties Install and Answer to the Java class; from
 * then on Answer checks a call step by step and puts either a message or a refusal into the
 * current inbox. With no inbox it returns false and records nothing. TakeAll is the far end of
 * that path: what was queued stays in the inbox until it runs.
 */
#include "platform/backends/jni/JniBridge.h"

#include <array>
#include <string_view>

#include "platform/backends/jni/JniText.h"

namespace salon::jni {

namespace {

std::mutex g_lock;  // guards everything below; held only for pointer copies
JavaVM* g_vm = nullptr;
jobject g_host = nullptr;
std::shared_ptr<Inbox> g_inbox;

// Returns a copied shared_ptr, not a reference, so an answer in progress keeps its inbox alive
// even if StopListening drops the global one meanwhile.
std::shared_ptr<Inbox> CurrentInbox() {
    std::lock_guard<std::mutex> hold(g_lock);
    return g_inbox;
}

// A Java string as UTF-8; false with the reason when it cannot be one.
bool Read(JNIEnv* env, jstring s, std::string* out, std::string* why) {
    jsize n = env->GetStringLength(s);
    const jchar* chars = env->GetStringChars(s, nullptr);
    if (!chars) {
        // A failed GetStringChars leaves an exception pending, which would otherwise be thrown in
        // the Java caller once Answer returns.
        env->ExceptionClear();
        *why = "the text could not be read";
        return false;
    }
    bool ok = Utf8Of(reinterpret_cast<const char16_t*>(chars), static_cast<size_t>(n), out, why);
    env->ReleaseStringChars(s, chars);
    return ok;
}

// A name from outside, shortened for a log line without cutting a character in two.
std::string Shown(std::string name) {
    constexpr size_t kMax = 48;
    if (name.size() <= kMax) return name;
    // Steps back over continuation bytes. With a three-byte character at bytes 47 to 49, name[48]
    // is a continuation and name[47] the lead byte, so cut stops at 47 and the whole character is
    // left out.
    size_t cut = kMax;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    return name.substr(0, cut) + "...";
}

bool Known(std::string_view method) {
    static constexpr std::array<std::string_view, 3> kMethods = {"callMsg", "callFail",
                                                                 "callChannel"};
    for (std::string_view m : kMethods)
        if (m == method) return true;
    return false;
}

void JNICALL Install(JNIEnv* env, jclass, jobject host) {
    std::lock_guard<std::mutex> hold(g_lock);
    // The global reference being replaced must be deleted, or its object could never be collected.
    // Installing null just removes the host.
    if (g_host) env->DeleteGlobalRef(g_host);
    g_host = host ? env->NewGlobalRef(host) : nullptr;
}

jboolean JNICALL Answer(JNIEnv* env, jclass, jstring method, jstring text) {
    std::shared_ptr<Inbox> inbox = CurrentInbox();
    if (!inbox) return JNI_FALSE;
    std::string name, body, why;
    if (!method) {
        inbox->Refuse("host answer refused: no method name (null)");
        return JNI_FALSE;
    }
    if (!Read(env, method, &name, &why)) {
        inbox->Refuse("host answer refused: its method name holds " + why);
        return JNI_FALSE;
    }
    if (!Known(name)) {
        inbox->Refuse("host answer refused: unknown method \"" + Shown(std::move(name)) +
                      "\" (the game takes callMsg, callFail and callChannel)");
        return JNI_FALSE;
    }
    if (!text) {
        inbox->Refuse("host answer refused: " + name + " with a null text (send \"\" instead)");
        return JNI_FALSE;
    }
    if (!Read(env, text, &body, &why)) {
        inbox->Refuse("host answer refused: the text of " + name + " holds " + why);
        return JNI_FALSE;
    }
    inbox->Push({kReceiver, std::move(name), std::move(body)});
    return JNI_TRUE;
}

}  // namespace

void Inbox::Refuse(std::string why) {
    std::lock_guard<std::mutex> hold(_lock);
    _refusals.push_back(std::move(why));
}

void Inbox::TakeAll(std::vector<HostMessage>* messages, std::vector<std::string>* refusals) {
    // The messages have a lock of their own, so the two lists are not one snapshot: a refusal that
    // arrives between the two steps still goes out with this call.
    _messages.TakeAll(messages);
    std::lock_guard<std::mutex> hold(_lock);
    if (_refusals.empty()) return;
    for (std::string& r : _refusals) refusals->push_back(std::move(r));
    _refusals.clear();
}

bool RegisterBridge(JNIEnv* env, std::string* error) {
    jclass bridge = env->FindClass(kBridgeClass);
    if (!bridge) {
        env->ExceptionClear();
        *error = std::string("no Java class ") + kBridgeClass +
                 " (is the host's jar on the class path?)";
        return false;
    }
    static const JNINativeMethod kNatives[] = {
        {const_cast<char*>("install"), const_cast<char*>("(Ljava/lang/Object;)V"),
         reinterpret_cast<void*>(&Install)},
        {const_cast<char*>("answer"), const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;)Z"),
         reinterpret_cast<void*>(&Answer)},
    };
    jint status = env->RegisterNatives(bridge, kNatives, 2);
    env->DeleteLocalRef(bridge);
    if (status != JNI_OK) {
        // RegisterNatives leaves NoSuchMethodError pending when the class lacks one of the two
        // native methods.
        env->ExceptionClear();
        *error = std::string(kBridgeClass) + " does not declare the native install and answer";
        return false;
    }
    JavaVM* vm = nullptr;
    env->GetJavaVM(&vm);
    std::lock_guard<std::mutex> hold(g_lock);
    g_vm = vm;
    return true;
}

JavaVM* Vm() {
    std::lock_guard<std::mutex> hold(g_lock);
    return g_vm;
}

jobject InstalledHost(JNIEnv* env) {
    std::lock_guard<std::mutex> hold(g_lock);
    // Made under the lock, since an Install on another thread could delete g_host between the
    // reading of the pointer and the new reference.
    return g_host ? env->NewGlobalRef(g_host) : nullptr;
}

void Forget(JNIEnv* env) {
    std::lock_guard<std::mutex> hold(g_lock);
    if (g_host) env->DeleteGlobalRef(g_host);
    g_host = nullptr;
    g_inbox.reset();
}

void Listen(std::shared_ptr<Inbox> inbox) {
    std::lock_guard<std::mutex> hold(g_lock);
    g_inbox = std::move(inbox);
}

void StopListening(const Inbox* inbox) {
    std::lock_guard<std::mutex> hold(g_lock);
    // When a newer inbox has taken over, a late stop from the older one's owner leaves it in
    // place.
    if (g_inbox.get() == inbox) g_inbox.reset();
}

}  // namespace salon::jni
