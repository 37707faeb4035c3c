// The phone's entry into tavo-2: the Java machine loads the library, which binds the game to
// the host activity (its methods and the game's natives) and runs the start hook; the
// activity's drawing surface then launches the game and draws its frames (SurfaceBridge).
#include <jni.h>

#include <memory>

#include "SurfaceBridge.h"
#include "engine/base/Log.h"
#include "shell/AppDelegate.h"
#include "shell/JniHost.h"
#include "shell/Tool.h"

/// The start hook: called once while the library loads, with the loading thread's
/// environment, which it does not need. Makes the application delegate, which lives as long
/// as the process.
extern "C" JNIEXPORT void tavo2_onLibraryLoaded(JNIEnv*) {
    ENGINE_LOG_DEBUG("main", "tavo2_onLibraryLoaded: creating the application");
    static AppDelegate application;
}

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    void* env = nullptr;
    if (vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    auto* jni = static_cast<JNIEnv*>(env);
    // Only while the library loads can the app's own classes be found from native code.
    Tool::setHost(std::make_unique<JniHost>(vm));
    SurfaceBridge::registerNatives(jni, JniHost::kActivityClass);
    tavo2_onLibraryLoaded(jni);
    return JNI_VERSION_1_6;
}
