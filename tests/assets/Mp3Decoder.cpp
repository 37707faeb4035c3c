#include "Mp3Decoder.h"

#include <lame.h>

#include <algorithm>

#include "AssetTree.h"

namespace {

// The decoder's own delay on top of the encoder's: the samples it always puts first.
constexpr int kDecoderDelay = 528 + 1;
// Calls in a row that give no samples before the stream counts as finished.
constexpr int kIdleCalls = 8;

}  // namespace

Mp3Decoder::Result Mp3Decoder::decode(const std::filesystem::path& file) {
    Result result;
    std::vector<unsigned char> data = asset_tree::bytes(file);
    if (data.empty()) return result;
    hip_t hip = hip_decode_init();
    if (!hip) return result;
    std::vector<float> all;
    short left[1152 * 2], right[1152 * 2];
    mp3data_struct info{};
    int delay = -1, padding = -1;
    // The decoder reports delay and padding only while it reads the information frame.
    const auto keep = [&](int d, int p) {
        if (d >= 0 && delay < 0) delay = d;
        if (p >= 0 && padding < 0) padding = p;
    };
    int d = -1, p = -1;
    // The whole file goes in at once; each later call gives back at most one frame, and
    // some calls (the information frame, resynchronising) give none.
    int n = hip_decode1_headersB(hip, data.data(), data.size(), left, right, &info, &d, &p);
    keep(d, p);
    for (int idle = 0; n >= 0 && idle < kIdleCalls;) {
        if (n > 0) {
            for (int i = 0; i < n; ++i)
                all.push_back(left[i] / 32768.0f);
            idle = 0;
        } else {
            ++idle;
        }
        n = hip_decode1_headersB(hip, nullptr, 0, left, right, &info, &d, &p);
        keep(d, p);
    }
    if (n < 0) {
        hip_decode_exit(hip);
        return result;
    }
    hip_decode_exit(hip);
    result.ok = !all.empty();
    result.sampleRate = info.samplerate;
    result.hasInfoFrame = delay >= 0 && padding >= 0;
    if (result.hasInfoFrame) {
        const size_t front = static_cast<size_t>(delay + kDecoderDelay);
        const size_t back = static_cast<size_t>(std::max(0, padding - kDecoderDelay));
        if (front + back <= all.size()) {
            all.erase(all.end() - static_cast<long>(back), all.end());
            all.erase(all.begin(), all.begin() + static_cast<long>(front));
        }
    }
    result.samples = std::move(all);
    return result;
}
