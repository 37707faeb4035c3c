#pragma once

#include <jni.h>

#include <optional>

#include "shell/HostActivity.h"

/// The phone's host activity, reached through the Java Native Interface: each call looks the
/// static method up on the activity's class by its name and type signature, and calls it.
/// The class also gets the game's two native methods, skipLoading and cppExit.
class JniHost : public HostActivity {
  public:
    /// The host activity's class: the one every call and both native methods use.
    static constexpr const char* kActivityClass = "org/tavo2/app/TavoActivity";

    /// Binds to `className` in `vm` and registers the native methods on it. Made where the
    /// app's own classes can be found (on a phone: while the library loads); a class that
    /// cannot be found is logged, and then every call finds its method missing.
    explicit JniHost(JavaVM* vm, const char* className = kActivityClass);
    ~JniHost() override;
    JniHost(const JniHost&) = delete;
    JniHost& operator=(const JniHost&) = delete;

    /// Calls "getLoadingTime" "()I".
    std::optional<int> getLoadingTime() override { return callInt("getLoadingTime"); }
    /// Calls "showLoadingAdvertise" "()V".
    bool showLoadingAdvertise() override { return callVoid("showLoadingAdvertise"); }
    /// Calls "showAdvertise" "()V".
    bool showAdvertise() override { return callVoid("showAdvertise"); }
    /// Calls "showBanner" "()V".
    bool showBanner() override { return callVoid("showBanner"); }
    /// Calls "rateGame" "()V".
    bool rateGame() override { return callVoid("rateGame"); }
    /// Calls "getGiftCount" "()I".
    std::optional<int> getGiftCount() override { return callInt("getGiftCount"); }
    /// Calls "exitApp" "()V".
    bool exitApp() override { return callVoid("exitApp"); }

  private:
    /// The calling thread's environment, attaching the thread to the machine first if needed.
    JNIEnv* env() const;
    /// The static method `name` with `signature`, or null (the lookup's error cleared).
    jmethodID findMethod(JNIEnv* env, const char* name, const char* signature) const;
    /// Calls the "()V" method `name`; false when it is missing.
    bool callVoid(const char* name);
    /// Calls the "()I" method `name`; none when it is missing.
    std::optional<int> callInt(const char* name);
    /// Clears and logs an exception the host method threw, so the next call can go ahead;
    /// true when there was one.
    static bool clearThrown(JNIEnv* env, const char* name);
    void registerNatives(JNIEnv* env, const char* className);

    JavaVM* _vm;
    jclass _class = nullptr;
};
