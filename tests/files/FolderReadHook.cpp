/*
 * Puts its own `readdir` in front of the C library's, so that an armed step or error strikes once,
 * between two entries of a listing.
 */
#include "FolderReadHook.h"

#include <dirent.h>
#include <dlfcn.h>

#include <cerrno>
#include <utility>

namespace {

struct Pending {
    std::function<void()> step;
    int failure = 0;
    bool failNow = false;
};

Pending& pending() {
    static Pending fault;
    return fault;
}

}  // namespace

void FolderReadHook::afterNextEntry(std::function<void()> step) {
    pending().step = std::move(step);
}

void FolderReadHook::failTheReadAfterNextEntry(int error) {
    pending().failure = error;
}

// Every folder listing of this test program, the standard library's among them, reads its
// entries here.
extern "C" dirent* readdir(DIR* folder) {
    static auto* const next = reinterpret_cast<dirent* (*)(DIR*)>(dlsym(RTLD_NEXT, "readdir"));
    Pending& fault = pending();
    if (fault.failNow) {
        fault.failNow = false;
        errno = std::exchange(fault.failure, 0);
        return nullptr;
    }
    dirent* entry = next(folder);
    // Emptied before it runs, so a step that lists a folder itself does not start itself again.
    if (entry && fault.step) std::exchange(fault.step, {})();
    // At a folder's end `entry` is null and the fault stays armed.
    if (entry && fault.failure) fault.failNow = true;
    return entry;
}
