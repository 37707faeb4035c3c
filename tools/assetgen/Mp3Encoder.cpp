/*
 * Runs a sound through LAME in one go: configure, encode all the samples, flush, then overwrite
 * the start of the stream with the finished information frame.
 */
#include "Mp3Encoder.h"

#include <lame.h>

#include <algorithm>
#include <stdexcept>

#include "Sound.h"

std::vector<unsigned char> Mp3Encoder::encode(const Sound& sound) {
    // A plain C handle that nothing frees automatically, so a failure after this point must call
    // lame_close() before it throws.
    lame_global_flags* lame = lame_init();
    if (!lame) throw std::runtime_error("the MP3 encoder does not start");
    lame_set_num_channels(lame, 1);
    lame_set_in_samplerate(lame, Sound::kRate);
    lame_set_out_samplerate(lame, Sound::kRate);
    lame_set_mode(lame, MONO);
    lame_set_VBR(lame, vbr_off);
    lame_set_brate(lame, 128);
    lame_set_quality(lame, 2);
    lame_set_bWriteVbrTag(lame, 1);
    // Applies the settings above, so they all have to be made before this call.
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        throw std::runtime_error("the MP3 encoder refuses its settings");
    }

    const std::vector<float>& pcm = sound.samples();
    std::vector<float> scaled(pcm.size());
    // LAME's float input is full scale at ±1; keep clear of clipping.
    std::transform(pcm.begin(), pcm.end(), scaled.begin(),
                   [](float s) { return std::clamp(s, -1.0f, 1.0f); });
    // LAME's worst case is 1.25 bytes per sample plus 7200; the rest is spare room that the flush
    // can use too. One second, 44100 samples, gets 55125 + 7200 + 16384 = 78709 bytes.
    std::vector<unsigned char> out(scaled.size() * 5 / 4 + 7200 + 16384);
    int used = lame_encode_buffer_ieee_float(lame, scaled.data(), scaled.data(),
                                             static_cast<int>(scaled.size()), out.data(),
                                             static_cast<int>(out.size()));
    if (used < 0) {
        lame_close(lame);
        throw std::runtime_error("the MP3 encoder failed");
    }
    // Writes the samples LAME still holds back, directly after the `used` bytes already there.
    const int flushed =
        lame_encode_flush(lame, out.data() + used, static_cast<int>(out.size()) - used);
    if (flushed < 0) {
        lame_close(lame);
        throw std::runtime_error("the MP3 encoder failed to flush");
    }
    out.resize(static_cast<size_t>(used + flushed));

    // The stream began with a placeholder of the information frame; fill it in now that
    // the frame count, delay and padding are known.
    unsigned char tag[4096];
    // Has to follow the flush, which completes the counts, and precede lame_close(), which frees
    // them.
    const size_t tagSize = lame_get_lametag_frame(lame, tag, sizeof tag);
    lame_close(lame);
    if (tagSize == 0 || tagSize > out.size()) throw std::runtime_error("no MP3 information frame");
    std::copy(tag, tag + tagSize, out.begin());
    return out;
}
