#include "MesaLeaks.h"

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

#include "SystemLibraryLeaks.h"

namespace {

int collect(dl_phdr_info* info, size_t, void* data) {
    auto* paths = static_cast<std::vector<std::string>*>(data);
    if (info->dlpi_name && info->dlpi_name[0]) paths->emplace_back(info->dlpi_name);
    return 0;
}

}  // namespace

void pinLoadedLibraries() {
    std::vector<std::string> paths;
    dl_iterate_phdr(collect, &paths);
    // Each call adds a reference that is never given back, and NODELETE keeps it mapped.
    for (const std::string& path : paths)
        dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

// Read by LeakSanitizer when the program is built with it; unused otherwise.
extern "C" const char* __lsan_default_suppressions() {
    return kSystemLibraryLeaks;
}
