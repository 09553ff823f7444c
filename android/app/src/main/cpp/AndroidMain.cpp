// The game's entry on Android. SDL's activity loads libmain.so (JNI_OnLoad binds the Java bridge
// there, with the app's class loader) and calls SDL_main on its own thread once the surface
// exists. The activity passes one argument: the folder it unpacked the APK's assets into.
#include <SDL_main.h>
#include <jni.h>
#include <unistd.h>

#include <string>

#include "platform/backends/jni/JniBridge.h"

// app/Main.cpp's main, renamed for this build.
int SalonMain(int argc, char** argv);

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    std::string error;
    if (!salon::jni::RegisterBridge(env, &error)) return JNI_ERR;
    return JNI_VERSION_1_6;
}

extern "C" int SDL_main(int argc, char* argv[]) {
    // The runtime reads ./assets; the activity's folder holds them.
    if (argc < 2 || chdir(argv[1]) != 0) return 2;
    char* args[] = {argv[0], nullptr};
    return SalonMain(1, args);
}
