// Fontconfig keeps the fonts that the review sheet's labels load for the life of the process;
// LeakSanitizer would report them at exit.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVO_LEVELS_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(TAVO_LEVELS_ASAN)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
#endif
