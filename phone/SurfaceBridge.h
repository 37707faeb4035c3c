#pragma once

#include <jni.h>

/// The calls the host activity's drawing surface makes into the game: once when the surface
/// exists, then one for every frame, all on the surface's thread (the game's main thread).
class SurfaceBridge {
  public:
    SurfaceBridge() = delete;

    /// Registers on `className` the static natives
    /// "surfaceReady" "(Ljava/lang/String;Ljava/lang/String;)Z": reads assets from the first
    /// folder and keeps the saves in the second, then launches the application (false when
    /// there is none or its launch fails); and
    /// "drawFrame" "()Z": one 1/60 s frame; false once the game has ended.
    /// A class that cannot be found, or lacks them, is logged.
    static void registerNatives(JNIEnv* env, const char* className);
};
