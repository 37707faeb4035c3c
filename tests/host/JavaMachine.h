#pragma once

#include <gtest/gtest.h>
#include <jni.h>

/// The one Java virtual machine of the test program, started before the first test (with
/// the fixture's activity classes on its class path) and stopped when the program ends. The
/// thread that runs the tests is its main thread.
class JavaMachine : public ::testing::Environment {
  public:
    /// Starts the machine unless it runs already.
    void SetUp() override;
    /// Keeps it for a repeated run.
    void TearDown() override;

    /// The running machine (null before `SetUp`).
    static JavaVM* vm();
    /// The test thread's environment.
    static JNIEnv* env();
};
