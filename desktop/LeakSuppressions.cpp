// Built into the sanitizer build of the game only: a windowed session that frees all of its
// own memory then ends with status 0, even though system libraries keep theirs.
#include "SystemLibraryLeaks.h"

extern "C" const char* __lsan_default_suppressions() {
    return kSystemLibraryLeaks;
}
