#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AssetManifest.h"
#include "AssetTree.h"
#include "Mp3Decoder.h"

namespace {

double rms(const std::vector<float>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += s[i] * s[i];
    return to > from ? std::sqrt(sum / (to - from)) : 0;
}

std::vector<std::string> allSounds() {
    std::vector<std::string> all = manifest::effects();
    all.push_back(manifest::kCalmLoop);
    all.push_back(manifest::kUrgentLoop);
    return all;
}

std::string soundName(const ::testing::TestParamInfo<std::string>& info) {
    const std::string& n = info.param;
    std::string out;
    for (char c : n.substr(n.find('/') + 1, n.find('.') - n.find('/') - 1)) {
        out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return out;
}

// The game plays every sound through SDL_mixer; decode them the same way.
class MixerDecoding : public ::testing::TestWithParam<std::string> {
  protected:
    static void SetUpTestSuite() {
        SDL_Init(SDL_INIT_AUDIO);
        Mix_Init(MIX_INIT_MP3);
        opened = Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
    }
    static void TearDownTestSuite() {
        if (opened) Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }
    static inline bool opened = false;
};

TEST_P(MixerDecoding, GivesANonSilentSound) {
    ASSERT_TRUE(opened) << Mix_GetError();
    Mix_Chunk* chunk = Mix_LoadWAV(asset_tree::path(GetParam()).c_str());
    ASSERT_NE(chunk, nullptr) << GetParam() << ": " << Mix_GetError();
    const auto* pcm = reinterpret_cast<const Sint16*>(chunk->abuf);
    const size_t n = chunk->alen / sizeof(Sint16);
    double sum = 0;
    int peak = 0;
    for (size_t i = 0; i < n; ++i) {
        sum += static_cast<double>(pcm[i]) * pcm[i];
        peak = std::max(peak, std::abs(static_cast<int>(pcm[i])));
    }
    Mix_FreeChunk(chunk);
    EXPECT_GT(n, 44100u / 20) << "shorter than 50 ms";
    EXPECT_GT(std::sqrt(sum / std::max<size_t>(n, 1)), 300) << "too quiet to hear";
    EXPECT_LT(peak, 32767) << "clipped";
}

INSTANTIATE_TEST_SUITE_P(Tree, MixerDecoding, ::testing::ValuesIn(allSounds()), soundName);

class EffectShape : public ::testing::TestWithParam<std::string> {};

// Effects overlap freely in play: each one starts at once and dies away to silence, so
// nothing is cut off with a click.
TEST_P(EffectShape, StartsAtOnceAndEndsInSilence) {
    const Mp3Decoder::Result sound = Mp3Decoder::decode(asset_tree::path(GetParam()));
    ASSERT_TRUE(sound.ok);
    ASSERT_TRUE(sound.hasInfoFrame) << "no delay and padding recorded";
    EXPECT_EQ(sound.sampleRate, 44100);
    const std::vector<float>& s = sound.samples;
    ASSERT_GT(s.size(), 4410u);
    EXPECT_LT(s.size(), 44100u * 3) << "longer than 3 s";
    const double whole = rms(s, 0, s.size());
    EXPECT_GT(rms(s, 0, 441), whole * 0.2) << "the first 10 ms are silent";
    EXPECT_LT(rms(s, s.size() - 441, s.size()), std::max(0.002, whole * 0.02)) << "cut off";
}

INSTANTIATE_TEST_SUITE_P(Tree, EffectShape, ::testing::ValuesIn(manifest::effects()), soundName);

// Onsets per second: rises of the short-time loudness of the sound's high band.
double onsetRate(const std::vector<float>& s) {
    const size_t frame = 441;
    std::vector<double> env;
    float prev = 0;
    for (size_t at = 0; at + frame <= s.size(); at += frame) {
        double sum = 0;
        for (size_t i = at; i < at + frame; ++i) {
            const float d = s[i] - prev;  // first difference: the high band
            prev = s[i];
            sum += d * d;
        }
        env.push_back(std::sqrt(sum / frame));
    }
    const double mean = rms(std::vector<float>(env.begin(), env.end()), 0, env.size());
    int onsets = 0;
    for (size_t i = 1; i < env.size(); ++i) {
        if (env[i] > env[i - 1] * 1.5 && env[i] > mean * 0.5) ++onsets;
    }
    return onsets / (s.size() / 44100.0);
}

class MusicLoops : public ::testing::Test {
  protected:
    void SetUp() override {
        calm = Mp3Decoder::decode(asset_tree::path(manifest::kCalmLoop));
        urgent = Mp3Decoder::decode(asset_tree::path(manifest::kUrgentLoop));
        ASSERT_TRUE(calm.ok && urgent.ok);
        ASSERT_TRUE(calm.hasInfoFrame && urgent.hasInfoFrame) << "loop lengths would not be exact";
    }
    Mp3Decoder::Result calm, urgent;
};

// The information frame makes the decoded loop exactly as long as it was made, so that
// every repeat starts on the beat.
TEST_F(MusicLoops, AreExactlyAsLongAsTheFormatPromises) {
    EXPECT_EQ(calm.samples.size(), manifest::kCalmLoopSamples);
    EXPECT_EQ(urgent.samples.size(), manifest::kUrgentLoopSamples);
    EXPECT_EQ(calm.sampleRate, 44100);
    EXPECT_EQ(urgent.sampleRate, 44100);
}

// Played round, the end runs into the start: the step across the join is no larger than
// the steps elsewhere in the music.
TEST_F(MusicLoops, JoinWithoutAStep) {
    for (const Mp3Decoder::Result* loop : {&calm, &urgent}) {
        const std::vector<float>& s = loop->samples;
        ASSERT_GT(s.size(), 44100u * 4);
        double typical = 0;
        for (size_t i = 1; i < s.size(); ++i)
            typical += std::fabs(s[i] - s[i - 1]);
        typical /= s.size() - 1;
        // The join, compared over a few samples each side.
        double join = 0;
        for (int k = -4; k < 4; ++k) {
            const auto at = [&](long i) {
                return s[static_cast<size_t>((i + static_cast<long>(s.size())) %
                                             static_cast<long>(s.size()))];
            };
            join = std::max(join, static_cast<double>(std::fabs(at(k + 1) - at(k))));
        }
        EXPECT_LT(join, typical * 6 + 0.01) << "typical step " << typical;
        // Loud at the join too: a loop that fades out and in would gap audibly.
        EXPECT_GT(rms(s, s.size() - 4410, s.size()), rms(s, 0, s.size()) * 0.3);
        EXPECT_GT(rms(s, 0, 4410), rms(s, 0, s.size()) * 0.3);
    }
}

TEST_F(MusicLoops, DangerIsPlainlyMoreUrgentThanTheCalmLoop) {
    const double calmRate = onsetRate(calm.samples), urgentRate = onsetRate(urgent.samples);
    EXPECT_GT(urgentRate, calmRate * 1.4)
        << "onsets per second " << calmRate << " vs " << urgentRate;
    EXPECT_GT(rms(urgent.samples, 0, urgent.samples.size()),
              rms(calm.samples, 0, calm.samples.size()));
}

}  // namespace
