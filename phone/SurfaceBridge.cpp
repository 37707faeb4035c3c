/*
 * Carries out the two calls that the host activity's drawing surface makes and binds them to the
 * activity's class. Registration has to come first; after it, surfaceReady sets the folders and
 * launches the application, and drawFrame gives the director one turn per call. The two calls hand
 * nothing to each other directly: both work on the engine's singletons, fetched anew each time.
 */
#include "SurfaceBridge.h"

#include <iterator>
#include <string>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Director.h"
#include "engine/platform/View.h"

namespace {

constexpr const char* kTag = "main";

// Copies the characters so that the Java side's buffer can be released here. A null string, or one
// whose characters cannot be had, becomes "".
std::string utf8(JNIEnv* env, jstring text) {
    if (!text) return "";
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) return "";
    std::string copy = chars;
    env->ReleaseStringUTFChars(text, chars);
    return copy;
}

jboolean JNICALL surfaceReady(JNIEnv* env, jclass, jstring assets, jstring data) {
    engine::Application* application = engine::Application::getInstance();
    if (!application) {
        ENGINE_LOG_ERROR(kTag, "the surface is ready but there is no application");
        return JNI_FALSE;
    }
    auto& files = engine::FileUtils::getInstance();
    // Both folders are set before the launch below, so that code run by the launch already finds
    // them.
    files.setDefaultResourceRootPath(utf8(env, assets));
    files.setWritablePath(utf8(env, data));
    application->initGLContextAttrs();
    return application->applicationDidFinishLaunching() ? JNI_TRUE : JNI_FALSE;
}

jboolean JNICALL drawFrame(JNIEnv*, jclass) {
    engine::Director* director = engine::Director::getInstance();
    if (engine::View* view = director->getOpenGLView()) {
        view->pollEvents();
        // A closed view ends the director before its turn in the loop.
        if (!view->isOpen()) director->end();
    }
    director->mainLoop();
    return director->isEnded() ? JNI_FALSE : JNI_TRUE;
}

}  // namespace

void SurfaceBridge::registerNatives(JNIEnv* env, const char* className) {
    jclass host = env->FindClass(className);
    if (!host) {
        // A failed lookup leaves a Java exception pending, which must be cleared before other JNI
        // calls are made.
        env->ExceptionClear();
        ENGINE_LOG_ERROR(kTag, "the host activity class %s is not there", className);
        return;
    }
    const JNINativeMethod natives[] = {
        {const_cast<char*>("surfaceReady"),
         const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;)Z"),
         reinterpret_cast<void*>(&surfaceReady)},
        {const_cast<char*>("drawFrame"), const_cast<char*>("()Z"),
         reinterpret_cast<void*>(&drawFrame)},
    };
    if (env->RegisterNatives(host, natives, static_cast<jint>(std::size(natives))) != JNI_OK) {
        env->ExceptionClear();
        ENGINE_LOG_ERROR(kTag, "%s does not declare surfaceReady and drawFrame", className);
    }
    env->DeleteLocalRef(host);
}
