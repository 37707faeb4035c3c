#pragma once

#include <filesystem>
#include <vector>

/// Decodes an MP3 file with libmp3lame's decoder and removes the encoder's delay and
/// padding recorded in its information frame, giving back the samples that were encoded.
class Mp3Decoder {
  public:
    /// A decoded sound, mono, scaled to [-1, 1].
    struct Result {
        bool ok = false;
        bool hasInfoFrame = false;  // delay and padding were found
        int sampleRate = 0;
        std::vector<float> samples;
    };
    /// Decodes `file`; `ok` is false when it is missing or not an MP3 stream.
    static Result decode(const std::filesystem::path& file);
};
