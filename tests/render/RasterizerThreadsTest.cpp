#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <future>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "RenderFixture.h"
#include "engine/platform/RasterizerThreads.h"
#include "engine/render/GL.h"
#include "engine/scene/LayerColor.h"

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

// Threads of the test's own that carry the driver's names ("llvmpipe-100" on), named before
// they are handed back, and waiting until they go.
class NamedThreads {
  public:
    explicit NamedThreads(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            std::promise<int> id;
            std::future<int> started = id.get_future();
            _threads.emplace_back([this, id = std::move(id)]() mutable {
                id.set_value(static_cast<int>(gettid()));
                _leave.wait();
            });
            _ids.push_back(started.get());
            const std::string name = "llvmpipe-" + std::to_string(100 + i);
            pthread_setname_np(_threads.back().native_handle(), name.c_str());
        }
    }
    ~NamedThreads() {
        _done.set_value();
        for (std::thread& thread : _threads)
            thread.join();
    }
    NamedThreads(const NamedThreads&) = delete;
    NamedThreads& operator=(const NamedThreads&) = delete;

    const std::vector<int>& ids() const { return _ids; }

  private:
    std::promise<void> _done;
    std::shared_future<void> _leave = _done.get_future().share();
    std::vector<std::thread> _threads;
    std::vector<int> _ids;
};

// The driver's threads name themselves when they first run, which on a busy machine may come
// after the view has looked for them. A frame read back has waited for every one of them to
// rasterize its share, so after one they all carry their names.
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

    void drawAFrame() {
        engine::Scene* scene = makeScene();
        scene->addChild(engine::LayerColor::create(kRed, kWidth, kHeight));
        draw(*scene);
    }

    std::vector<int> _cores;
};

// A new context (the one a context loss brings) starts the driver's threads anew; the threads
// already named when it comes each get a core, and as many of them get as many cores.
TEST_F(RasterizerThreadsTest, TheViewGivesEachDriverThreadACoreOfItsOwn) {
    const NamedThreads named(_cores.size());
    view().recreateContext();
    ASSERT_TRUE(view().isValid());
    std::map<int, int> perCore;
    for (int thread : named.ids()) {
        const std::vector<int> own = coresOf(thread);
        ASSERT_EQ(own.size(), 1u) << "thread " << thread;
        EXPECT_TRUE(std::count(_cores.begin(), _cores.end(), own[0])) << "core " << own[0];
        ++perCore[own[0]];
    }
    EXPECT_EQ(perCore.size(), _cores.size()) << "two threads share a core while another has none";
}

TEST_F(RasterizerThreadsTest, MoreThreadsThanCoresShareThemEvenly) {
    drawAFrame();
    spread();
    expectSpreadOver(_cores);
    const std::vector<int> two{_cores[0], _cores[1]};
    holdTo(two);
    EXPECT_EQ(spread(), static_cast<int>(find().size()));
    expectSpreadOver(two);
    holdTo(_cores);
    spread();
    expectSpreadOver(_cores);
}

}  // namespace
