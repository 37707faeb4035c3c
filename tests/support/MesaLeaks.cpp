#include "MesaLeaks.h"

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

namespace {

// The libraries of Mesa's GL stack as they are named in their paths.
constexpr const char* kMesaLibraries[] = {"swrast_dri",    "libEGL",  "libGLESv2", "libglapi",
                                          "libGLdispatch", "libLLVM", "libgallium"};

int collect(dl_phdr_info* info, size_t, void* data) {
    auto* paths = static_cast<std::vector<std::string>*>(data);
    std::string path = info->dlpi_name ? info->dlpi_name : "";
    for (const char* name : kMesaLibraries) {
        if (path.find(name) != std::string::npos) paths->push_back(path);
    }
    return 0;
}

}  // namespace

void pinMesaLibraries() {
    std::vector<std::string> paths;
    dl_iterate_phdr(collect, &paths);
    // Each call adds a reference that is never given back, and NODELETE keeps it mapped.
    for (const std::string& path : paths)
        dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

// Read by LeakSanitizer when the program is built with it; unused otherwise.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libglapi.so\n"
           "leak:libGLdispatch.so\n"
           "leak:libLLVM\n"
           "leak:libgallium\n"
           "leak:liblzma.so\n";
}
