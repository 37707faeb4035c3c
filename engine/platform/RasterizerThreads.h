#pragma once

#include <vector>

namespace engine {

/// Software GL (Mesa's llvmpipe) draws with threads of its own, woken together by the thread
/// that flushes a frame. Left to the kernel, two of them are often queued on one core and take
/// turns there for a whole frame while another core the game may use stands idle: such a frame
/// takes twice as long. Giving each its own core keeps them side by side.
namespace RasterizerThreads {

/// The driver's rasterizer threads of this process ("llvmpipe-N"), ordered by N.
std::vector<int> find();

/// Gives each rasterizer thread one of the cores the calling thread may run on, in turn, so
/// that no core has two while another has none. Returns how many threads it placed: none
/// with a GL that has no such threads, off Linux, or with a single core to run on.
int spread();

}  // namespace RasterizerThreads
}  // namespace engine
