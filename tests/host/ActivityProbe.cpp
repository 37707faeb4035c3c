/*
 * Drives the test activity's static Java methods over JNI. The constructor finds the class, binds
 * the native it calls back and resets its records; the other calls look their method up by name
 * and signature, run it and turn a Java exception into a test failure.
 */
#include "ActivityProbe.h"

#include <gtest/gtest.h>

#include "JavaMachine.h"
#include "shell/JniHost.h"
#include "shell/Tool.h"

namespace {

// Reads the flag anew on each call, so Java gets its value at that moment.
jboolean JNICALL gameLoadingOver(JNIEnv*, jclass) {
    return Tool::loadingOver ? JNI_TRUE : JNI_FALSE;
}

}  // namespace

ActivityProbe::ActivityProbe(int loadingTime, int giftCount) : _env(JavaMachine::env()) {
    jclass local = _env->FindClass(JniHost::kActivityClass);
    // The reference from `FindClass` is only a local one; the global one keeps `_class` valid
    // until the destructor deletes it.
    _class = static_cast<jclass>(_env->NewGlobalRef(local));
    _env->DeleteLocalRef(local);
    JNINativeMethod native{const_cast<char*>("gameLoadingOver"), const_cast<char*>("()Z"),
                           reinterpret_cast<void*>(&gameLoadingOver)};
    // Bound before any Java method runs, since calling an unbound native throws.
    EXPECT_EQ(_env->RegisterNatives(_class, &native, 1), JNI_OK);
    _env->CallStaticVoidMethod(_class, method("reset", "(II)V"), loadingTime, giftCount);
    expectNoException();
}

ActivityProbe::~ActivityProbe() {
    _env->DeleteGlobalRef(_class);
}

jmethodID ActivityProbe::method(const char* name, const char* signature) const {
    jmethodID id = _env->GetStaticMethodID(_class, name, signature);
    if (!id) ADD_FAILURE() << "the test activity has no " << name << signature;
    return id;
}

// Clears the exception as well as reporting it, because most JNI calls are not allowed while one
// is pending. Each Java call is therefore followed by this check.
void ActivityProbe::expectNoException() const {
    if (!_env->ExceptionCheck()) return;
    _env->ExceptionDescribe();
    _env->ExceptionClear();
    ADD_FAILURE() << "the test activity threw";
}

int ActivityProbe::callCount(const std::string& name) const {
    jstring text = _env->NewStringUTF(name.c_str());
    jint count =
        _env->CallStaticIntMethod(_class, method("callCount", "(Ljava/lang/String;)I"), text);
    expectNoException();
    // Freed by hand: in a native thread that does not return to Java, local references would pile
    // up.
    _env->DeleteLocalRef(text);
    return count;
}

int ActivityProbe::totalCalls() const {
    jint total = _env->CallStaticIntMethod(_class, method("totalCalls", "()I"));
    expectNoException();
    return total;
}

void ActivityProbe::throwOnAdvertise() const {
    _env->CallStaticVoidMethod(_class, method("throwOnAdvertise", "()V"));
    expectNoException();
}

bool ActivityProbe::peekGameLoadingOver() const {
    jboolean over = _env->CallStaticBooleanMethod(_class, method("peekGameLoadingOver", "()Z"));
    expectNoException();
    return over == JNI_TRUE;
}

bool ActivityProbe::loadingOverAtExit() const {
    jboolean over = _env->CallStaticBooleanMethod(_class, method("loadingOverAtExit", "()Z"));
    expectNoException();
    return over == JNI_TRUE;
}

long ActivityProbe::exitThreadId() const {
    jlong id = _env->CallStaticLongMethod(_class, method("exitThreadId", "()J"));
    expectNoException();
    return static_cast<long>(id);
}

long ActivityProbe::currentThreadId() const {
    jlong id = _env->CallStaticLongMethod(_class, method("currentThreadId", "()J"));
    expectNoException();
    return static_cast<long>(id);
}

// The string is made on the calling thread, whose `_env` is valid there only; the new thread is
// started on the Java side.
long ActivityProbe::callNativeFromOwnThread(const std::string& name) const {
    jstring text = _env->NewStringUTF(name.c_str());
    jlong id = _env->CallStaticLongMethod(
        _class, method("callNativeFromOwnThread", "(Ljava/lang/String;)J"), text);
    expectNoException();
    _env->DeleteLocalRef(text);
    return static_cast<long>(id);
}
