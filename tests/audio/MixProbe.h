#pragma once

#include <SDL_mixer.h>

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

/// Listens to what the mixer actually sends to the device (after every effect and the
/// music), one entry per mixed buffer. Needs an open 16-bit stereo mixer while it lives.
class MixProbe {
  public:
    /// The loudest sample of each side in one buffer, as a fraction of full scale.
    struct Buffer {
        double left = 0.0;
        double right = 0.0;
        /// Whether anything at all was sent to either side.
        bool audible() const { return left > 0.0 || right > 0.0; }
    };

    /// Starts listening to the open mixer.
    MixProbe();
    /// Stops listening.
    ~MixProbe();
    /// Not copyable: it owns what it set up.
    MixProbe(const MixProbe&) = delete;
    MixProbe& operator=(const MixProbe&) = delete;

    /// Forgets the buffers heard so far.
    void clear();
    /// Waits for the device to mix `count` buffers since the last `clear` and returns them (fewer
    /// only when the device stalls for seconds).
    std::vector<Buffer> waitForBuffers(std::size_t count);
    /// Waits for an audible buffer among the next `limit` and returns whether one came.
    bool waitForSound(std::size_t limit);

  private:
    static void SDLCALL listen(void* probe, Uint8* stream, int length);

    std::mutex _mutex;
    std::condition_variable _mixed;
    std::vector<Buffer> _buffers;
};
