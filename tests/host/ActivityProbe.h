#pragma once

#include <jni.h>

#include <string>

/// The test's side of the fixture's Java activity: sets its answers and reads back what it
/// was asked. Also gives the activity the game's loading-over flag to look at.
class ActivityProbe {
  public:
    /// Forgets every call and sets the answers for "getLoadingTime" and "getGiftCount".
    explicit ActivityProbe(int loadingTime = 2000, int giftCount = 0);
    ~ActivityProbe();
    ActivityProbe(const ActivityProbe&) = delete;
    ActivityProbe& operator=(const ActivityProbe&) = delete;

    /// How often the activity's `method` ran.
    int callCount(const std::string& method) const;
    /// How often any of its host methods ran.
    int totalCalls() const;
    /// Makes "showAdvertise" throw from now on.
    void throwOnAdvertise() const;
    /// The game's loading-over flag as the activity sees it now through its native.
    bool peekGameLoadingOver() const;
    /// What the flag was when "exitApp" ran.
    bool loadingOverAtExit() const;
    /// The Java id of the thread "exitApp" ran on (-1: not yet).
    long exitThreadId() const;
    /// The Java id of the calling thread.
    long currentThreadId() const;
    /// Calls the native `name` ("skipLoading" or "cppExit") from a new Java thread and
    /// waits for that thread; returns its Java id.
    long callNativeFromOwnThread(const std::string& name) const;

  private:
    jmethodID method(const char* name, const char* signature) const;
    /// Fails the test when the last call left a Java exception.
    void expectNoException() const;

    JNIEnv* _env;
    jclass _class;
};
