// Under the address sanitizer the soak ends with its leak check, and that check's tracer
// crashed reading an entry of the main thread's dynamic TLS table whose range cannot be right
// (it begins at 0xfd6), so a run whose every level passed ended with "LeakSanitizer has
// encountered a fatal error". Without the sanitizer's interception of __tls_get_addr the leak
// check does not walk dynamic TLS blocks. That can only add leak reports (a block reachable
// from dynamic TLS alone would be reported), never hide one, so the soak still fails on any
// leak.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
#endif
