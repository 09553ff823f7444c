// The one Java VM of the JNI test program (a process holds at most one): OpenJDK started
// in-process with the host's jars on its class path, and the bridge's natives registered. Tests
// run on the thread that started it, which stays attached.
#pragma once

#include <jni.h>

#include <string>
#include <string_view>

namespace salon::test {

JNIEnv* Jvm();
JavaVM* Vm();
// How long JNI_CreateJavaVM took, in milliseconds.
double JvmStartMillis();

// Small JNI helpers that fail the test (and return null) on a Java exception.
jobject NewObject(const char* cls, const char* signature, ...);
jstring JavaString(std::u16string_view text);
jstring JavaString(const char* utf8);
std::string Utf8(jstring s);
// Calls an instance method returning a String, or void.
std::string CallString(jobject target, const char* method);
void CallVoid(jobject target, const char* method);
// True when a Java exception was pending (it is described on the test's output and cleared).
bool JavaFailed();

}  // namespace salon::test
