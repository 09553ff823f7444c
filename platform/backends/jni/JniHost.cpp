/*
 * Carries the game's calls to a Java object synchronously and brings answers back later through a
 * shared inbox. Call gets the thread's JNIEnv from Env, resolves the name with Find, turns the
 * argument into a Java string and invokes the method; Describe puts a thrown exception into words.
 * Poll serves the other direction, passing messages on and reporting refusals as failures. Pending
 * Java exceptions are cleared before further JNI work, because few JNI functions may be called
 * while one is pending.
 */
#include "platform/backends/jni/JniHost.h"

#include "platform/Trace.h"
#include "platform/backends/jni/JniText.h"

namespace salon {

namespace {

// Java method names are identifiers; anything else cannot name a host method (and must not
// reach GetMethodID, which reads modified UTF-8 up to a NUL).
bool JavaIdentifier(std::string_view name) {
    if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '$';
        if (!ok) return false;
    }
    return true;
}

// Pops the local frame pushed for one call, on every way out.
struct LocalFrame {
    JNIEnv* env;
    bool pushed;
    // A failed push leaves an exception pending. The call then goes on without a frame, and the
    // destructor must not pop one that was never pushed.
    LocalFrame(JNIEnv* e, jint capacity) : env(e), pushed(e->PushLocalFrame(capacity) == JNI_OK) {
        if (!pushed) env->ExceptionClear();
    }
    ~LocalFrame() {
        if (pushed) env->PopLocalFrame(nullptr);
    }
};

}  // namespace

JniHost::JniHost(JavaVM* vm, jobject host) : _vm(vm), _inbox(std::make_shared<jni::Inbox>()) {
    _methods.reserve(24);
    std::string why;
    // If the VM cannot be reached, _host stays null and each later Call fails with a reason.
    if (JNIEnv* env = Env(&why)) {
        _host = env->NewGlobalRef(host);
        jclass c = env->GetObjectClass(host);
        _class = static_cast<jclass>(env->NewGlobalRef(c));
        env->DeleteLocalRef(c);
    }
    jni::Listen(_inbox);
}

JniHost::~JniHost() {
    jni::StopListening(_inbox.get());  // later answers are dropped, not queued for nobody
    std::string why;
    if (JNIEnv* env = Env(&why)) {
        if (_host) env->DeleteGlobalRef(_host);
        if (_class) env->DeleteGlobalRef(_class);
    }
    // Comes after the deletes, which need an attached thread. It also covers an attachment that
    // Env made just now for those deletes.
    if (_attached) _vm->DetachCurrentThread();
}

JNIEnv* JniHost::Env(std::string* error) {
    JNIEnv* env = nullptr;
    jint status = _vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status == JNI_EDETACHED) {
        status = _vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
        // Set only on this branch: once the thread is attached GetEnv succeeds, and a thread that
        // was attached elsewhere is never detached here.
        _attached = status == JNI_OK;
    }
    if (status != JNI_OK || !env) {
        *error = "the game's thread cannot reach the Java VM";
        return nullptr;
    }
    return env;
}

// A linear search, then one lookup whose result is stored even when null, so a missing method
// costs a failed GetMethodID only once. Use the returned reference before the next Find, whose
// push_back may move the entries.
const JniHost::Method& JniHost::Find(JNIEnv* env, std::string_view name) {
    for (const Method& m : _methods)
        if (m.name == name) return m;
    jmethodID id = nullptr;
    if (JavaIdentifier(name)) {
        id = env->GetMethodID(_class, std::string(name).c_str(), "(Ljava/lang/String;)V");
        // A missing method leaves NoSuchMethodError pending; no other JNI call may come first.
        if (!id) env->ExceptionClear();
    }
    _methods.push_back({std::string(name), id});
    return _methods.back();
}

// Asks the exception for its toString; the caller must have cleared it as pending first. The
// generic text is returned when toString throws, gives null or gives text that cannot become
// UTF-8.
std::string JniHost::Describe(JNIEnv* env, jthrowable thrown) {
    std::string text = "a Java exception";
    jclass c = env->GetObjectClass(thrown);
    jmethodID toString = env->GetMethodID(c, "toString", "()Ljava/lang/String;");
    if (!toString) {
        env->ExceptionClear();
        return text;
    }
    auto s = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
    if (env->ExceptionCheck() || !s) {
        env->ExceptionClear();
        return text;
    }
    std::string utf8, why;
    const jchar* chars = env->GetStringChars(s, nullptr);
    if (chars) {
        if (jni::Utf8Of(reinterpret_cast<const char16_t*>(chars),
                        static_cast<size_t>(env->GetStringLength(s)), &utf8, &why))
            text = utf8;
        env->ReleaseStringChars(s, chars);
    } else {
        env->ExceptionClear();
    }
    return text;
}

bool JniHost::Call(std::string_view method, std::string_view argument, std::string* error) {
    JNIEnv* env = _host ? Env(error) : nullptr;
    if (!env) {
        // Env has already written its own reason if it failed; this one serves a null _host.
        if (error->empty()) *error = "no host object to call " + std::string(method) + " on";
        return false;
    }
    const Method& m = Find(env, method);
    if (!m.id) {
        *error = "host has no method " + std::string(method) +
                 (JavaIdentifier(method) ? " (NoSuchMethodError)" : " (not a Java method name)");
        return false;
    }
    // Room for four local references: arg and thrown here, the class and the string in Describe.
    // Without a frame they would pile up for as long as the thread stays attached without
    // returning to Java.
    LocalFrame frame(env, 4);
    std::u16string text = jni::Utf16Of(argument);
    // NewString takes a length, so a NUL inside the argument does not end it.
    jstring arg = env->NewString(reinterpret_cast<const jchar*>(text.data()),
                                 static_cast<jsize>(text.size()));
    if (!arg) {
        env->ExceptionClear();
        *error = "no memory for the argument of " + std::string(method);
        return false;
    }
    env->CallVoidMethod(_host, m.id, arg);
    if (jthrowable thrown = env->ExceptionOccurred()) {
        env->ExceptionClear();
        *error = "host method " + std::string(method) + " threw " + Describe(env, thrown);
        return false;
    }
    return true;
}

void JniHost::Poll(std::vector<HostMessage>* out) {
    _inbox->TakeAll(out, &_refusals);
    if (_refusals.empty()) return;
    // Refused answers are the host's fault, not an operation's: each gets its own trace line.
    for (const std::string& why : _refusals) ReportFailure("host answer", why);
    _refusals.clear();
}

namespace jni {

std::unique_ptr<JniHost> HostFromActivity(std::string* error) {
    JavaVM* vm = Vm();
    JNIEnv* env = nullptr;
    // GetEnv without an attach: the calling thread must already be attached to the VM.
    if (!vm || vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
        *error = "the Java bridge is not registered on this thread";
        return nullptr;
    }
    jobject host = InstalledHost(env);
    if (!host) {
        *error = "the activity installed no host (GameBridge.install)";
        return nullptr;
    }
    auto backend = std::make_unique<JniHost>(vm, host);
    // The backend made its own global reference in its constructor, so the one from InstalledHost
    // is released here.
    env->DeleteGlobalRef(host);
    return backend;
}

}  // namespace jni

}  // namespace salon
