/*
 * Hooks into SDL_mixer's post-mix callback and reduces each mixed buffer to one peak per side.
 * `listen` runs on the audio thread while the test waits on its own, so `_buffers` is touched
 * under `_mutex` and `_mixed` wakes the waiting side.
 */
#include "audio/MixProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

MixProbe::MixProbe() {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1) << "the mixer is not open";
    EXPECT_EQ(format, AUDIO_S16SYS);
    EXPECT_EQ(channels, 2);
    Mix_SetPostMix(&MixProbe::listen, this);
}

MixProbe::~MixProbe() {
    // Unhooking comes first, since the callback uses members that are destroyed next.
    Mix_SetPostMix(nullptr, nullptr);
}

void SDLCALL MixProbe::listen(void* probe, Uint8* stream, int length) {
    auto* self = static_cast<MixProbe*>(probe);
    Buffer buffer;
    std::size_t samples = static_cast<std::size_t>(length) / sizeof(Sint16);
    for (std::size_t i = 0; i < samples; ++i) {
        Sint16 sample;
        std::memcpy(&sample, stream + i * sizeof sample, sizeof sample);
        // The lowest sample, -32768, gives 32768 / 32767, a hair above 1.
        double level = std::abs(static_cast<int>(sample)) / 32767.0;
        // Stereo samples are interleaved, left first.
        double& side = i % 2 == 0 ? buffer.left : buffer.right;
        side = std::max(side, level);
    }
    {
        std::lock_guard lock(self->_mutex);
        self->_buffers.push_back(buffer);
    }
    self->_mixed.notify_all();
}

void MixProbe::clear() {
    std::lock_guard lock(_mutex);
    _buffers.clear();
}

std::vector<MixProbe::Buffer> MixProbe::waitForBuffers(std::size_t count) {
    std::unique_lock lock(_mutex);
    // Only a stalled device reaches this bound; buffers come every few tens of milliseconds.
    _mixed.wait_for(lock, std::chrono::seconds(5), [&] { return _buffers.size() >= count; });
    // After a timeout fewer than `count` buffers may exist, so the end is capped.
    return {_buffers.begin(),
            _buffers.begin() + static_cast<std::ptrdiff_t>(std::min(count, _buffers.size()))};
}

bool MixProbe::waitForSound(std::size_t limit) {
    std::unique_lock lock(_mutex);
    // Buffers already stored do not count: with 7 stored and a limit of 3, entries 7 to 9 are
    // examined.
    std::size_t start = _buffers.size();
    auto heard = [&] {
        auto first = _buffers.begin() + static_cast<std::ptrdiff_t>(start);
        auto last = first + static_cast<std::ptrdiff_t>(std::min(limit, _buffers.size() - start));
        return std::any_of(first, last, [](const Buffer& buffer) { return buffer.audible(); });
    };
    _mixed.wait_for(lock, std::chrono::seconds(5),
                    [&] { return heard() || _buffers.size() - start >= limit; });
    // The wait also ends at the limit or on a timeout, so the answer is worked out again.
    return heard();
}
