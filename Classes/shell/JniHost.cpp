#include "shell/JniHost.h"

#include <iterator>

#include "engine/base/Log.h"
#include "shell/Tool.h"

namespace {

constexpr const char* kTag = "Tool";

// Both natives only hand their work to the main thread.
void JNICALL nativeSkipLoading(JNIEnv*, jclass) {
    Tool::requestSkipLoading();
}

void JNICALL nativeCppExit(JNIEnv*, jclass) {
    Tool::requestExit();
}

// A thread this host attached leaves the machine when it ends; the machine would otherwise
// wait for it when shutting down.
struct Attachment {
    JavaVM* vm = nullptr;
    ~Attachment() {
        if (vm) vm->DetachCurrentThread();
    }
};

thread_local Attachment attachment;

}  // namespace

JniHost::JniHost(JavaVM* vm, const char* className) : _vm(vm) {
    JNIEnv* jni = env();
    if (!jni) return;
    jclass local = jni->FindClass(className);
    if (!local) {
        jni->ExceptionClear();
        ENGINE_LOG_ERROR(kTag, "the host activity class %s is not there", className);
        return;
    }
    _class = static_cast<jclass>(jni->NewGlobalRef(local));
    jni->DeleteLocalRef(local);
    registerNatives(jni, className);
}

JniHost::~JniHost() {
    // Not through env(): a host destroyed while the process ends runs on a thread the
    // machine no longer lets attach, and the machine frees its references itself then.
    void* jni = nullptr;
    if (_class && _vm->GetEnv(&jni, JNI_VERSION_1_6) == JNI_OK)
        static_cast<JNIEnv*>(jni)->DeleteGlobalRef(_class);
}

void JniHost::registerNatives(JNIEnv* jni, const char* className) {
    const JNINativeMethod natives[] = {
        {const_cast<char*>("skipLoading"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&nativeSkipLoading)},
        {const_cast<char*>("cppExit"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&nativeCppExit)},
    };
    if (jni->RegisterNatives(_class, natives, static_cast<jint>(std::size(natives))) != JNI_OK) {
        jni->ExceptionClear();
        ENGINE_LOG_ERROR(kTag, "%s does not declare skipLoading and cppExit", className);
    }
}

JNIEnv* JniHost::env() const {
    void* jni = nullptr;
    jint status = _vm->GetEnv(&jni, JNI_VERSION_1_6);
    if (status == JNI_EDETACHED) {
        if (_vm->AttachCurrentThread(&jni, nullptr) != JNI_OK) {
            ENGINE_LOG_ERROR(kTag, "cannot attach this thread to the host's machine");
            return nullptr;
        }
        attachment.vm = _vm;
    } else if (status != JNI_OK) {
        return nullptr;
    }
    return static_cast<JNIEnv*>(jni);
}

jmethodID JniHost::findMethod(JNIEnv* jni, const char* name, const char* signature) const {
    if (!_class) return nullptr;
    jmethodID method = jni->GetStaticMethodID(_class, name, signature);
    if (!method) jni->ExceptionClear();
    return method;
}

bool JniHost::clearThrown(JNIEnv* jni, const char* name) {
    if (!jni->ExceptionCheck()) return false;
    jni->ExceptionClear();
    ENGINE_LOG_WARN(kTag, "the host's %s threw; ignored", name);
    return true;
}

bool JniHost::callVoid(const char* name) {
    JNIEnv* jni = env();
    jmethodID method = jni ? findMethod(jni, name, "()V") : nullptr;
    if (!method) return false;
    jni->CallStaticVoidMethod(_class, method);
    clearThrown(jni, name);
    return true;
}

std::optional<int> JniHost::callInt(const char* name) {
    JNIEnv* jni = env();
    jmethodID method = jni ? findMethod(jni, name, "()I") : nullptr;
    if (!method) return std::nullopt;
    jint result = jni->CallStaticIntMethod(_class, method);
    // A call that threw has no answer (the machine's value is undefined): 0 is the plainest,
    // no wait and no gifts.
    return clearThrown(jni, name) ? 0 : result;
}
