#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "RenderFixture.h"
#include "engine/platform/RasterizerThreads.h"
#include "engine/render/GL.h"

using engine::RasterizerThreads::find;
using engine::RasterizerThreads::spread;

namespace {

std::vector<int> coresOf(int thread) {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> cores;
    if (sched_getaffinity(thread, sizeof set, &set) != 0) return cores;
    for (int core = 0; core < CPU_SETSIZE; ++core)
        if (CPU_ISSET(core, &set)) cores.push_back(core);
    return cores;
}

void holdTo(const std::vector<int>& cores) {
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int core : cores)
        CPU_SET(core, &set);
    ASSERT_EQ(sched_setaffinity(0, sizeof set, &set), 0);
}

// Every rasterizer thread sits on one core of `cores`, and no core has two more than another.
void expectSpreadOver(const std::vector<int>& cores) {
    const std::vector<int> threads = find();
    ASSERT_FALSE(threads.empty());
    std::map<int, int> perCore;
    for (int core : cores)
        perCore[core] = 0;
    for (int thread : threads) {
        const std::vector<int> own = coresOf(thread);
        ASSERT_EQ(own.size(), 1u) << "thread " << thread;
        ASSERT_TRUE(perCore.count(own[0])) << "thread " << thread << " on core " << own[0];
        ++perCore[own[0]];
    }
    const auto [fewest, most] =
        std::minmax_element(perCore.begin(), perCore.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_LE(most->second - fewest->second, 1);
}

class RasterizerThreadsTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        const char* name = reinterpret_cast<const char*>(engine::gl::GetString(GL_RENDERER));
        if (!name || !std::strstr(name, "llvmpipe"))
            GTEST_SKIP() << "the GL here has no rasterizer threads of its own";
        _cores = coresOf(0);
        if (_cores.size() < 2) GTEST_SKIP() << "one core: nothing to spread over";
    }

    std::vector<int> _cores;
};

TEST_F(RasterizerThreadsTest, TheViewGivesEachDriverThreadACoreOfItsOwn) {
    expectSpreadOver(_cores);
}

TEST_F(RasterizerThreadsTest, MoreThreadsThanCoresShareThemEvenly) {
    const std::vector<int> two{_cores[0], _cores[1]};
    holdTo(two);
    EXPECT_EQ(spread(), static_cast<int>(find().size()));
    expectSpreadOver(two);
    holdTo(_cores);
    spread();
    expectSpreadOver(_cores);
}

}  // namespace
