/*
 * Starts a Java VM on first use and gives the tests short helpers to build Java objects, call
 * their methods and carry text across. The helpers reach JNI through Jvm(), which also registers
 * the bridge when it starts the VM. Java exceptions become test failures through JavaFailed(),
 * which clears them so that later JNI calls can run.
 */
#include "tests/platform/backends/jni/JvmEnvironment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdarg>

#include "platform/backends/jni/JniBridge.h"
#include "platform/backends/jni/JniText.h"

namespace salon::test {

namespace {

JavaVM* g_vm = nullptr;
// Belongs to the thread that started the VM; JNI forbids using it on another.
JNIEnv* g_env = nullptr;
double g_startMillis = 0;

void Start() {
    std::string classPath = std::string("-Djava.class.path=") + SALON_JAVA_CLASS_PATH;
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},  // JNI misuse is reported, not ignored
        {const_cast<char*>("-Xmx128m"), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = sizeof options / sizeof options[0];
    args.options = options;
    // An option the VM doesn't know makes the start fail instead of being skipped.
    args.ignoreUnrecognized = JNI_FALSE;
    auto t0 = std::chrono::steady_clock::now();
    jint status = JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&g_env), &args);
    g_startMillis =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (status != JNI_OK) {
        ADD_FAILURE() << "JNI_CreateJavaVM failed with " << status;
        // Callers see the failed start as a null Jvm().
        g_env = nullptr;
        return;
    }
    std::string error;
    if (!jni::RegisterBridge(g_env, &error)) ADD_FAILURE() << error;
}

}  // namespace

JNIEnv* Jvm() {
    if (!g_vm) Start();
    return g_env;
}

JavaVM* Vm() {
    Jvm();
    return g_vm;
}

// Covers JNI_CreateJavaVM alone, without registering the bridge.
double JvmStartMillis() {
    Jvm();
    return g_startMillis;
}

bool JavaFailed() {
    JNIEnv* env = Jvm();
    if (!env->ExceptionCheck()) return false;
    env->ExceptionDescribe();  // prints and clears
    return true;
}

// The variadic arguments must have the exact JNI types in `signature`: a J parameter needs a
// jlong, since a plain int would be misread. Returns a local reference, or null after a recorded
// failure.
jobject NewObject(const char* cls, const char* signature, ...) {
    JNIEnv* env = Jvm();
    jclass c = env->FindClass(cls);
    if (!c) {
        EXPECT_FALSE(JavaFailed()) << "no class " << cls;
        return nullptr;
    }
    jmethodID init = env->GetMethodID(c, "<init>", signature);
    if (!init) {
        EXPECT_FALSE(JavaFailed()) << "no constructor " << cls << signature;
        return nullptr;
    }
    va_list rest;
    va_start(rest, signature);
    jobject o = env->NewObjectV(c, init, rest);
    va_end(rest);
    EXPECT_FALSE(JavaFailed());
    env->DeleteLocalRef(c);
    return o;
}

// The length is passed explicitly, so NULs and lone surrogates reach Java unchanged.
jstring JavaString(std::u16string_view text) {
    return Jvm()->NewString(reinterpret_cast<const jchar*>(text.data()),
                            static_cast<jsize>(text.size()));
}

jstring JavaString(const char* utf8) {
    return JavaString(jni::Utf16Of(utf8));
}

// A null string gives an empty one; text that can't be converted fails the test with the reason.
std::string Utf8(jstring s) {
    JNIEnv* env = Jvm();
    if (!s) return {};
    const jchar* chars = env->GetStringChars(s, nullptr);
    std::string out, why;
    EXPECT_TRUE(jni::Utf8Of(reinterpret_cast<const char16_t*>(chars),
                            static_cast<size_t>(env->GetStringLength(s)), &out, &why))
        << why;
    env->ReleaseStringChars(s, chars);
    return out;
}

std::string CallString(jobject target, const char* method) {
    JNIEnv* env = Jvm();
    jclass c = env->GetObjectClass(target);
    jmethodID m = env->GetMethodID(c, method, "()Ljava/lang/String;");
    // The method ID outlives this reference because `target` keeps its class loaded.
    env->DeleteLocalRef(c);
    if (!m) {
        EXPECT_FALSE(JavaFailed()) << "no method " << method;
        return {};
    }
    auto s = static_cast<jstring>(env->CallObjectMethod(target, m));
    EXPECT_FALSE(JavaFailed()) << method;
    std::string out = Utf8(s);
    if (s) env->DeleteLocalRef(s);
    return out;
}

void CallVoid(jobject target, const char* method) {
    JNIEnv* env = Jvm();
    jclass c = env->GetObjectClass(target);
    jmethodID m = env->GetMethodID(c, method, "()V");
    env->DeleteLocalRef(c);
    if (!m) {
        EXPECT_FALSE(JavaFailed()) << "no method " << method;
        return;
    }
    env->CallVoidMethod(target, m);
    // Checked straight after the call, since few JNI functions may run with an exception pending.
    EXPECT_FALSE(JavaFailed()) << method;
}

}  // namespace salon::test

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
