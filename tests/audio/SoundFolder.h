#pragma once

#include <string>

/// A temporary folder of sound files made by the test itself, removed with its contents.
class SoundFolder {
  public:
    /// Mono 44.1 kHz samples, the rate the mixer plays at.
    static constexpr int kSampleRate = 44100;
    /// Peak of every tone, as a fraction of full scale.
    static constexpr double kToneAmplitude = 0.5;

    /// Makes an empty folder under the system's temporary folder.
    SoundFolder();
    /// Removes the folder and its files.
    ~SoundFolder();
    /// Not copyable: it owns what it set up.
    SoundFolder(const SoundFolder&) = delete;
    SoundFolder& operator=(const SoundFolder&) = delete;

    /// Encodes `silence` seconds of silence followed by `seconds` of a 440 Hz sine as an MP3
    /// with its LAME tag (so decoders know its exact length) and returns the file's full path.
    std::string writeTone(const std::string& name, double seconds, double silence = 0.0);
    /// Writes `bytes` as they stand and returns the file's full path.
    std::string writeFile(const std::string& name, const std::string& bytes);
    /// The full path `name` has in the folder, whether or not it exists.
    std::string pathOf(const std::string& name) const;

  private:
    std::string _path;
};
