#include "JavaMachine.h"

#include <iterator>
#include <string>

namespace {

JavaVM* machine = nullptr;
JNIEnv* mainEnv = nullptr;

[[maybe_unused]] const auto* registered = ::testing::AddGlobalTestEnvironment(new JavaMachine);

// Stops the machine when the program ends, after the last of any repeated runs.
struct Shutdown {
    ~Shutdown() {
        if (machine) machine->DestroyJavaVM();
    }
} shutdownAtExit;

}  // namespace

// Under the sanitizers: the machine keeps about 30 KB it never frees, and it uses SIGSEGV
// for its own null checks, which must reach its handler.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVO_HOST_TESTS_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(TAVO_HOST_TESTS_ASAN)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\n";
}
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:allow_user_segv_handler=1";
}
#endif

void JavaMachine::SetUp() {
    // A machine cannot be made twice in one process: repeated runs share the first one.
    if (machine) return;
    std::string classPath = std::string("-Djava.class.path=") + TAVO_HOST_CLASSES;
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        // Every JNI misuse of the bridge is fatal instead of undefined.
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        // The machine leaves SIGTERM to the game (the desktop host's test raises it).
        {const_cast<char*>("-Xrs"), nullptr},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(std::size(options));
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    void* env = nullptr;
    ASSERT_EQ(JNI_CreateJavaVM(&machine, &env, &args), JNI_OK);
    mainEnv = static_cast<JNIEnv*>(env);
}

void JavaMachine::TearDown() {}

JavaVM* JavaMachine::vm() {
    return machine;
}

JNIEnv* JavaMachine::env() {
    return mainEnv;
}
