/*
 * Finds the software GL driver's worker threads by their names under /proc and pins them to cores,
 * dealt out in turn. The cores come from the calling thread's own affinity mask. Only threads
 * alive at the call are seen, so it has to run after the driver has started them.
 */
#include "engine/platform/RasterizerThreads.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "engine/base/Log.h"

#ifdef __linux__
#include <sched.h>
#endif

namespace engine::RasterizerThreads {
namespace {

constexpr const char* kThreadPrefix = "llvmpipe-";

}  // namespace

std::vector<int> find() {
    std::vector<std::pair<int, int>> numbered;  // (N of "llvmpipe-N", thread id)
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        // A thread may end between the listing and this read; it then has no name to read and is
        // skipped.
        if (!std::getline(comm, name) || name.rfind(kThreadPrefix, 0) != 0) continue;
        const std::string number = name.substr(std::char_traits<char>::length(kThreadPrefix));
        const std::string id = task.path().filename().string();
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) continue;
        numbered.emplace_back(std::atoi(number.c_str()), std::atoi(id.c_str()));
    }
    // The numbers are compared as integers, so 2 comes before 10.
    std::sort(numbered.begin(), numbered.end());
    std::vector<int> threads;
    for (const auto& [number, id] : numbered)
        threads.push_back(id);
    return threads;
}

int spread() {
#ifdef __linux__
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return 0;
    std::vector<int> cores;
    for (int core = 0; core < CPU_SETSIZE; ++core)
        if (CPU_ISSET(core, &allowed)) cores.push_back(core);
    if (cores.size() < 2) return 0;
    const std::vector<int> threads = find();
    int placed = 0;
    for (std::size_t i = 0; i < threads.size(); ++i) {
        cpu_set_t one;
        CPU_ZERO(&one);
        // With cores 0, 2, 4 and 6 allowed, six threads get 0, 2, 4, 6, 0 and 2.
        CPU_SET(cores[i % cores.size()], &one);
        if (sched_setaffinity(threads[i], sizeof one, &one) == 0) ++placed;
    }
    if (placed > 0)
        ENGINE_LOG_INFO("render", "%d rasterizer threads of the GL driver spread over %zu cores",
                        placed, cores.size());
    return placed;
#else
    return 0;
#endif
}

}  // namespace engine::RasterizerThreads
