// What the mixer puts out: volume, overlapping play buffers, decoded values,
// streamed music across loops, and a stream whose decoder fell behind.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/audio/audio_fixtures.h"

namespace audiotest {
namespace {

using MixTest = AudioTest;

int LoadConstantWav(const std::string& name, float left, float right, int channels = 1, int buffers = 1,
                    int64_t frames = 48000) {
    WavSpec spec;
    spec.channels = channels;
    spec.frames = frames;
    return LoadSoundMemBase(Files().Write(name, MakeWav(spec, Constant(left, right))).c_str(), buffers, -1);
}

TEST_F(MixTest, VolumeIsLinearInPower) {
    const struct {
        int volume;
        float gain;
    } cases[] = {{255, 1.0f}, {128, std::sqrt(128 / 255.0f)}, {16, std::sqrt(16 / 255.0f)}, {1, std::sqrt(1 / 255.0f)},
                 {0, 0.0f}, {300, 1.0f}, {-7, 0.0f}};
    int h = LoadConstantWav("half.wav", 0.5f, 0.5f);
    ASSERT_NE(h, -1);
    ASSERT_EQ(PlaySound(h, PLAY_LOOP, 1), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.volume);
        ASSERT_EQ(SetSoundVolume(h, c.volume), 0);
        std::vector<float> out = Render(64);
        EXPECT_NEAR(out[0], 0.5f * c.gain, 1e-4f);
        EXPECT_NEAR(out[127], 0.5f * c.gain, 1e-4f);
    }
}

TEST_F(MixTest, DecodesEveryWavLayout) {
    const struct {
        const char* name;
        WavSpec spec;
        float left, right;
    } cases[] = {
        {"8-bit mono", {22050, 1, 8, 2205, 1, false}, 0.5f, 0.5f},
        {"16-bit stereo", {44100, 2, 16, 4410, 1, false}, 0.5f, -0.25f},
        {"extensible header", {48000, 2, 16, 4800, 0xFFFE, false}, -0.5f, 0.25f},
        {"extra odd chunk", {32000, 1, 16, 3200, 1, true}, 0.75f, 0.75f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int h = LoadSoundMemBase(Files().Write("layout.wav", MakeWav(c.spec, Constant(c.left, c.right))).c_str(), 1, -1);
        ASSERT_NE(h, -1);
        EXPECT_EQ(GetSoundFrequency(h), c.spec.rate);
        ASSERT_EQ(PlaySound(h, PLAY_ONCE, 1), 0);
        std::vector<float> out = Render(16);
        EXPECT_NEAR(out[20], c.left, 1e-3f);
        EXPECT_NEAR(out[21], c.right, 1e-3f);
        AdvanceMs(99);
        EXPECT_EQ(IsSoundPlaying(h), 1);  // every file holds 0.1 s
        AdvanceMs(1);
        EXPECT_EQ(IsSoundPlaying(h), 0);
        DeleteSound(h);
    }
}

TEST_F(MixTest, PlayBuffersLetAnEffectOverlapItself) {
    int three = LoadConstantWav("quarter.wav", 0.25f, 0.25f, 1, 3);
    ASSERT_EQ(PlaySound(three, PLAY_ONCE, 1), 0);
    AdvanceMs(500);
    ASSERT_EQ(PlaySound(three, PLAY_ONCE, 1), 0);
    EXPECT_EQ(GetSoundPositionSamples(three), 0);  // positions follow the newest start
    EXPECT_NEAR(Render(1)[0], 0.5f, 1e-4f);
    ASSERT_EQ(PlaySound(three, PLAY_ONCE, 1), 0);
    ASSERT_EQ(PlaySound(three, PLAY_ONCE, 1), 0);  // a fourth takes the oldest buffer
    EXPECT_NEAR(Render(1)[0], 0.75f, 1e-4f);
    AdvanceMs(600);  // the first would have ended by now anyway; the others still play
    EXPECT_EQ(IsSoundPlaying(three), 1);
    EXPECT_EQ(StopSound(three), 0);  // stops every buffer
    EXPECT_EQ(IsSoundPlaying(three), 0);
    EXPECT_NEAR(Render(1)[0], 0.0f, 1e-6f);

    int one = LoadConstantWav("quarter1.wav", 0.25f, 0.25f, 1, 1);
    ASSERT_EQ(PlaySound(one, PLAY_ONCE, 1), 0);
    AdvanceMs(500);
    ASSERT_EQ(PlaySound(one, PLAY_ONCE, 1), 0);
    EXPECT_NEAR(Render(1)[0], 0.25f, 1e-4f);  // restarted, not doubled
    AdvanceMs(600);
    EXPECT_EQ(GetSoundPositionSamples(one), 1 + 28800);  // the rendered frame, then 0.6 s
}

TEST_F(MixTest, ResamplingInterpolatesBetweenFrames) {
    // A 24 kHz ramp: each source frame spans two output frames.
    WavSpec spec;
    spec.rate = 24000;
    spec.frames = 1000;
    int h = LoadSoundMemBase(
        Files().Write("ramp.wav", MakeWav(spec, [](int64_t f, int) { return f / 1024.0f; })).c_str(), 1, -1);
    ASSERT_EQ(PlaySound(h, PLAY_ONCE, 1), 0);
    std::vector<float> out = Render(8);
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(out[2 * i], (i / 2.0f) / 1024.0f, 2e-5f) << i;
}

// The loudest moments: many effects at once. The limiter keeps their sum
// under the ceiling (none of it at full scale), and sound that fits is
// passed untouched once the loud moment is over.
TEST_F(MixTest, ALoudMomentStaysUnderTheCeilingAndQuietSoundPassesUntouched) {
    auto peakOf = [](const std::vector<float>& out) {
        float peak = 0.0f;
        for (float v : out) peak = std::max(peak, std::fabs(v));
        return peak;
    };
    std::vector<int> loud;
    for (int k = 0; k < 8; ++k) {
        WavSpec spec;
        spec.frames = 4800;
        loud.push_back(LoadSoundMemBase(
            Files().Write("loud" + std::to_string(k) + ".wav", MakeWav(spec, Sine(0.9f, 90.0 + 7 * k))).c_str(), 1, -1));
        ASSERT_NE(loud.back(), -1);
        ASSERT_EQ(PlaySound(loud.back(), PLAY_ONCE, 1), 0);
    }
    const float peak = peakOf(Render(4800));
    EXPECT_LE(peak, platform::audio::kOutputCeiling);
    EXPECT_GT(peak, 0.9f * platform::audio::kOutputCeiling);  // limited, not silenced
    Render(24000);  // half a second of quiet: the gain comes back
    const int half = LoadConstantWav("half_after.wav", 0.5f, 0.5f);
    ASSERT_EQ(PlaySound(half, PLAY_LOOP, 1), 0);
    EXPECT_NEAR(Render(64)[100], 0.5f, 1e-4f);
    StopSound(half);

    // Every sound effect of the game started in one frame, as a boss fight's
    // busiest moment would never quite manage.
    std::vector<int> effects;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(ORBALUNE_GAME_DIR) + "/music/se")) {
        const int h = LoadSoundMemBase(entry.path().c_str(), 1, -1);
        if (h == -1) continue;
        effects.push_back(h);
        PlaySound(h, PLAY_ONCE, 1);
    }
    ASSERT_GT(effects.size(), 20u);
    EXPECT_LE(peakOf(Render(48000)), platform::audio::kOutputCeiling);
}

// A streamed track: one second of a 441 Hz tone (a whole number of periods),
// then one second of silence.
class StreamMixTest : public AudioTest {
protected:
    static constexpr int kRate = 44100;
    int LoadToneTrack() {
        Signal toneThenSilence = [](int64_t f, int c) { return f < kRate ? Sine(0.5f, 100)(f, c) : 0.0f; };
        std::string path = Files().Write("tone.ogg", MakeOgg(kRate, 2, 2 * kRate, toneThenSilence));
        return Load(path, SOUND_DATA_STREAM);
    }
    // The largest jump between neighbouring output frames: a gap or a seam shows.
    static float LargestStep(const std::vector<float>& out) {
        float worst = 0;
        for (size_t i = 2; i < out.size(); i += 2) worst = std::max(worst, std::fabs(out[i] - out[i - 2]));
        return worst;
    }
};

TEST_F(StreamMixTest, PlaysTheToneThenSilence) {
    int h = LoadToneTrack();
    ASSERT_NE(h, -1);
    ASSERT_EQ(PlaySound(h, PLAY_ONCE, 1), 0);
    std::vector<float> out = Render(4800);
    EXPECT_NEAR(Rms(out, 0, 0, 4800), 0.5f / std::sqrt(2.0f), 0.02f);
    EXPECT_NEAR(Rms(out, 1, 0, 4800), 0.5f / std::sqrt(2.0f), 0.02f);
    ASSERT_EQ(SetSoundPositionSamples(h, 60000), 0);
    out = Render(4800);
    EXPECT_LT(Rms(out, 0, 0, 4800), 0.01f);
}

TEST_F(StreamMixTest, LoopsWithoutAGap) {
    int h = LoadToneTrack();
    ASSERT_EQ(SetSoundLoopEndPoint(h, kRate), 0);  // the tone only
    ASSERT_EQ(SetSoundPositionSamples(h, kRate - 2000), 0);
    ASSERT_EQ(PlaySound(h, PLAY_LOOP, 0), 0);
    // 1.5 s in device-sized buffers, across the seam at least once.
    std::vector<float> all;
    for (int block = 0; block < 72; ++block) {
        std::vector<float> out = Render(1024);
        EXPECT_GT(Rms(out, 0, 0, 1024), 0.3f) << "block " << block;
        all.insert(all.end(), out.begin(), out.end());
    }
    EXPECT_LT(LargestStep(all), 0.1f);  // a 441 Hz tone moves at most 0.03 per frame
    EXPECT_EQ(GetSoundPositionSamples(h), (kRate - 2000 + 72 * 1024 * 44100LL / 48000) % kRate);
}

TEST_F(StreamMixTest, ADecoderThatFellBehindCatchesUpWithoutLosingThePosition) {
    int h = LoadToneTrack();
    ASSERT_EQ(PlaySound(h, PLAY_LOOP, 1), 0);
    ASSERT_EQ(SetSoundLoopEndPoint(h, kRate), 0);
    platform::audio::RefillAllStreams();
    // Mix far past what was decoded ahead, without letting the decoder run.
    std::vector<float> out(2 * 48000 * 3 / 2);
    platform::audio::MixerRender(out.data(), 48000 * 3 / 2);
    EXPECT_EQ(GetSoundPositionSamples(h), 66150 - kRate);  // 1.5 s, looped once
    EXPECT_LT(Rms(out, 0, 48000, 72000), 0.01f);            // starved: silence
    out = Render(4800);                                      // the decoder skips ahead of the voice
    EXPECT_GT(Rms(out, 0, 2400, 4800), 0.3f);
    EXPECT_EQ(GetSoundPositionSamples(h), 66150 - kRate + 4410);
}

TEST_F(StreamMixTest, OnADeviceTheMusicPlaysAndStopsCleanly) {
    // The dummy SDL driver runs the callback on its own thread in real time;
    // this only checks that device, decoder thread and game calls get along.
    platform::AudioShutdown();
    ASSERT_TRUE(platform::AudioInit(true));
    int h = LoadToneTrack();
    int effect = LoadConstantWav("device.wav", 0.1f, 0.1f, 1, 3);
    ASSERT_EQ(PlaySound(h, PLAY_LOOP, 1), 0);
    for (int i = 0; i < 20; ++i) {
        PlaySound(effect, PLAY_ONCE, 1);
        SetSoundPositionSamples(h, (i * 7919) % (2 * kRate));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(IsSoundPlaying(h), 1);
    }
    EXPECT_EQ(DeleteSound(h), 0);
    EXPECT_EQ(IsSoundPlaying(h), -1);
}

}  // namespace
}  // namespace audiotest
