#pragma once

#include <vector>

class Sound;

/// Encodes sounds as MP3 (44100 Hz mono, 128 kbit/s constant) with an information frame
/// first that records the encoder's delay and padding, so decoders can give back exactly
/// the samples that went in.
class Mp3Encoder {
  public:
    /// The bytes of the MP3 file for `sound`.
    static std::vector<unsigned char> encode(const Sound& sound);
};
