/*
 * Makes the sound files the audio tests play, inside a temporary folder that each object creates
 * and later deletes. A tone passes through three steps: 16-bit mono samples, an MP3 encoded in
 * memory with LAME, and a plain binary write. Failures to make the folder, encode or write throw
 * `std::runtime_error`, while clean-up errors are ignored.
 */
#include "audio/SoundFolder.h"

#include <lame/lame.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace {

std::vector<short> toneSamples(double seconds, double silence) {
    auto silent = static_cast<std::size_t>(silence * SoundFolder::kSampleRate);
    auto sounding = static_cast<std::size_t>(seconds * SoundFolder::kSampleRate);
    // Zero samples are silence, so just the sounding part needs filling in: 0.1 s of each gives
    // 4410 zeros and 4410 sine values.
    std::vector<short> samples(silent + sounding, 0);
    for (std::size_t i = 0; i < sounding; ++i) {
        // The phase counts from the end of the silence, so the tone starts at zero without a jump.
        double phase =
            2.0 * std::numbers::pi * 440.0 * static_cast<double>(i) / SoundFolder::kSampleRate;
        samples[silent + i] = static_cast<short>(
            std::lround(SoundFolder::kToneAmplitude * 32767.0 * std::sin(phase)));
    }
    return samples;
}

std::vector<unsigned char> encodeMp3(std::vector<short>& samples) {
    lame_global_flags* lame = lame_init();
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_in_samplerate(lame, SoundFolder::kSampleRate);
    lame_set_out_samplerate(lame, SoundFolder::kSampleRate);
    lame_set_brate(lame, 128);
    lame_set_bWriteVbrTag(lame, 1);
    // An ID3 tag in front would move the first frame away from offset 0, where the finished LAME
    // tag is copied below.
    lame_set_write_id3tag_automatic(lame, 0);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        throw std::runtime_error("lame_init_params failed");
    }
    // LAME's worst case is 1.25 times the samples plus 7200 bytes, with another 7200 for the
    // flush: 4410 samples reserve 5512 + 14400 = 19912 bytes.
    std::vector<unsigned char> mp3(samples.size() * 5 / 4 + 7200 + 7200);
    int written =
        lame_encode_buffer(lame, samples.data(), samples.data(), static_cast<int>(samples.size()),
                           mp3.data(), static_cast<int>(mp3.size()));
    // A failed encode skips the flush, since a negative `written` would point before the buffer.
    int flushed = written < 0 ? -1
                              : lame_encode_flush(lame, mp3.data() + written,
                                                  static_cast<int>(mp3.size()) - written);
    // The first frame was written as a placeholder for the tag that tells the decoder the
    // encoder's delay and padding, known only now.
    unsigned char tag[2880];
    // The tag is complete only after the flush and must be fetched before the encoder is closed.
    std::size_t tagSize = flushed < 0 ? 0 : lame_get_lametag_frame(lame, tag, sizeof tag);
    // Closing before the check frees the encoder on the throwing path as well.
    lame_close(lame);
    if (flushed < 0 || tagSize == 0 || tagSize > static_cast<std::size_t>(written + flushed)) {
        throw std::runtime_error("MP3 encoding failed");
    }
    mp3.resize(static_cast<std::size_t>(written + flushed));
    // Overwrites the placeholder in place, so the length stays the same.
    std::copy(tag, tag + tagSize, mp3.begin());
    return mp3;
}

}  // namespace

SoundFolder::SoundFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavo-audio-XXXXXX").string();
    // `mkdtemp` replaces the X characters inside the string itself, which therefore holds the real
    // path afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
    _path = pattern;
}

SoundFolder::~SoundFolder() {
    std::error_code ignored;
    // The overload with an error code reports failure without throwing, as a destructor must.
    std::filesystem::remove_all(_path, ignored);
}

std::string SoundFolder::writeTone(const std::string& name, double seconds, double silence) {
    std::vector<short> samples = toneSamples(seconds, silence);
    std::vector<unsigned char> mp3 = encodeMp3(samples);
    return writeFile(name, std::string(mp3.begin(), mp3.end()));
}

std::string SoundFolder::writeFile(const std::string& name, const std::string& bytes) {
    std::string path = pathOf(name);
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file that could not be opened is caught here too, because the write leaves the stream in
    // its failed state.
    if (!out) throw std::runtime_error("cannot write " + path);
    return path;
}

std::string SoundFolder::pathOf(const std::string& name) const {
    return _path + "/" + name;
}
