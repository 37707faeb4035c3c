// Loaded into a program with LD_PRELOAD: its first buffer swap writes the monotonic clock to
// the file descriptor named by TAVO_FIRST_SWAP_FD and ends the process, so that any program
// drawing through SDL is timed to its first frame the same way, without a hook of its own.
#include <SDL.h>
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

extern "C" DECLSPEC void SDLCALL SDL_GL_SwapWindow(SDL_Window* window) {
    using Swap = void(SDLCALL*)(SDL_Window*);
    static const auto real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    if (real) real(window);
    const char* fd = std::getenv("TAVO_FIRST_SWAP_FD");
    if (!fd) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    dprintf(std::atoi(fd), "%lld.%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec);
    _exit(0);
}
