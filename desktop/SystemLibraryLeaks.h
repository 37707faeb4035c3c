#pragma once

/// LeakSanitizer suppressions for memory that system libraries keep until the process ends
/// and never free: Mesa's GL stack (and the LLVM and compression libraries it loads), and
/// libdbus, which SDL's window code starts. Only those libraries: a leak of ours still fails.
/// The game's sanitizer build and the test programs that draw share this one list.
inline constexpr const char kSystemLibraryLeaks[] =
    "leak:swrast_dri.so\n"
    "leak:libEGL_mesa.so\n"
    "leak:libglapi.so\n"
    "leak:libGLdispatch.so\n"
    "leak:libLLVM\n"
    "leak:libgallium\n"
    "leak:liblzma.so\n"
    "leak:libdbus-1.so\n";
