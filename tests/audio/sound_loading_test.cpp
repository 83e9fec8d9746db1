// Loading, bad files and bad handles.
#include <algorithm>
#include <cstring>

#include "tests/audio/audio_fixtures.h"

namespace audiotest {
namespace {

using LoadTest = AudioTest;

// Both fixtures hold one second of a sine with a period of 100 frames: the Ogg at 44100 Hz in
// stereo, the WAV at the WavSpec defaults (48000 Hz, mono, 16-bit).
std::vector<unsigned char> GoodOgg() { return MakeOgg(44100, 2, 44100, Sine(0.3f, 100)); }
std::vector<unsigned char> GoodWav() { return MakeWav(WavSpec{}, Sine(0.3f, 100)); }

// Takes its own copy, so the caller's bytes stay whole; a size at or past the end returns the
// bytes unchanged.
std::vector<unsigned char> Cut(std::vector<unsigned char> bytes, size_t size) {
    bytes.resize(std::min(size, bytes.size()));
    return bytes;
}

// Cut right before the last page: every page is whole, but the stream never ends.
std::vector<unsigned char> WithoutLastPage(std::vector<unsigned char> bytes) {
    // Scans backwards for the last "OggS" capture pattern and cuts just before it; a buffer with
    // no such pattern comes back empty.
    for (size_t i = bytes.size() - 4; i-- > 0;)
        if (std::memcmp(bytes.data() + i, "OggS", 4) == 0) return Cut(bytes, i);
    return {};
}

// XOR with 0x5a changes every byte it touches, so each of the count bytes from at, clamped to the
// buffer's end, is damaged.
std::vector<unsigned char> Poked(std::vector<unsigned char> bytes, size_t at, size_t count) {
    for (size_t i = at; i < at + count && i < bytes.size(); ++i) bytes[i] ^= 0x5a;
    return bytes;
}

std::vector<unsigned char> Text(const char* text) { return {text, text + std::strlen(text)}; }

// Rate and frame count keep the WavSpec defaults, so only the layout differs from GoodWav.
WavSpec Spec(int channels, int bits, uint16_t format = 1) {
    WavSpec s;
    s.channels = channels;
    s.bits = bits;
    s.format = format;
    return s;
}

// Each bad file is refused under both data types, as are a missing path and a null path.
TEST_F(LoadTest, BadFilesGiveMinusOneInEitherMode) {
    const struct {
        const char* name;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"empty", {}},
        {"text", Text("not a sound at all")},
        {"riff header only", Cut(GoodWav(), 10)},
        {"wav data cut short", Cut(GoodWav(), 1000)},
        {"wav without data chunk", Cut(GoodWav(), 36)},
        {"wav 24-bit", MakeWav(Spec(1, 24), Sine(0.3f, 100))},
        {"wav 3 channels", MakeWav(Spec(3, 16), Sine(0.3f, 100))},
        {"wav float format", MakeWav(Spec(1, 16, 3), Sine(0.3f, 100))},
        {"wav no frames", MakeWav(WavSpec{48000, 1, 16, 0}, Sine(0.3f, 100))},
        {"ogg capture pattern only", Text("OggS and then nonsense")},
        {"ogg cut in half", Cut(GoodOgg(), GoodOgg().size() / 2)},
        {"ogg cut before its last page", WithoutLastPage(GoodOgg())},
        {"ogg damaged identification header", Poked(GoodOgg(), 30, 8)},
        {"ogg damaged codebooks", Poked(GoodOgg(), 200, 64)},
        // vorbisfile would play this as a shorter track, ending early.
        {"ogg damaged audio page", Poked(GoodOgg(), GoodOgg().size() * 2 / 3, 16)},
    };
    for (int type : {SOUND_DATA_MEMORY, SOUND_DATA_STREAM}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (type ? " (stream)" : " (memory)"));
            // Every case overwrites the same "bad.bin", so one case's file cannot leak into the
            // next.
            EXPECT_EQ(Load(Files().Write("bad.bin", c.bytes), type), -1);
        }
        EXPECT_EQ(Load(Files().Path() + "/missing.ogg", type), -1);
    }
    EXPECT_EQ(LoadSoundMemBase(nullptr, 1, -1), -1);
}

TEST_F(LoadTest, CallsOnBadHandlesAreRefused) {
    int deleted = Load(Files().Write("gone.wav", GoodWav()), SOUND_DATA_MEMORY);
    ASSERT_NE(deleted, -1);
    ASSERT_EQ(PlaySound(deleted, PLAY_LOOP, 1), 0);
    ASSERT_EQ(DeleteSound(deleted), 0);
    // Covers a negative handle, zero, a handle deleted while it looped, and one far past any
    // handed out; every call must refuse each of them.
    for (int h : {-1, 0, deleted, deleted + 1000}) {
        SCOPED_TRACE(h);
        EXPECT_EQ(PlaySound(h, PLAY_ONCE, 1), -1);
        EXPECT_EQ(StopSound(h), -1);
        EXPECT_EQ(IsSoundPlaying(h), -1);
        EXPECT_EQ(SetSoundVolume(h, 100), -1);
        EXPECT_EQ(GetSoundPositionSamples(h), -1);
        EXPECT_EQ(SetSoundPositionSamples(h, 0), -1);
        EXPECT_EQ(SetSoundLoopPoint(h, 0), -1);
        EXPECT_EQ(SetSoundLoopPointMs(h, 0), -1);
        EXPECT_EQ(SetSoundLoopEndPoint(h, 0), -1);
        EXPECT_EQ(GetSoundFrequency(h), -1);
        EXPECT_EQ(DeleteSound(h), -1);
    }
    // The deleted sound is silent, and its number is not handed out again.
    EXPECT_NEAR(Rms(Render(256), 0, 0, 256), 0.0f, 1e-6f);
    // A fresh load after the deletion must get a new, positive number.
    int next = Load(Files().Write("next.wav", GoodWav()), SOUND_DATA_MEMORY);
    EXPECT_NE(next, deleted);
    EXPECT_GT(next, 0);
    // Modes are checked on entry, so 2 is refused even on a valid handle.
    EXPECT_EQ(PlaySound(next, 2, 1), -1);  // only once (1) and loop (3)
}

TEST_F(LoadTest, DataTypeDecidesHowAnOggIsHeld) {
    using platform::audio::GetMixer;
    // Reads the mixer's own record under its lock; sounds.at throws on an unknown handle instead
    // of inserting one.
    auto held = [](int h) {
        std::lock_guard lock(GetMixer().lock);
        auto& s = *GetMixer().sounds.at(h);
        return s.stream ? "stream" : s.pcm.empty() ? "nothing" : "memory";
    };
    std::string ogg = Files().Write("kind.ogg", GoodOgg());
    std::string wav = Files().Write("kind.wav", GoodWav());
    EXPECT_EQ(SetSoundDataType(7), -1);
    EXPECT_STREQ(held(LoadSoundMemBase(ogg.c_str(), 3, -1)), "memory");  // 7 was refused
    EXPECT_EQ(SetSoundDataType(SOUND_DATA_STREAM), 0);
    EXPECT_STREQ(held(LoadSoundMemBase(ogg.c_str(), 3, -1)), "stream");
    // Streaming applies only to Ogg: a WAV is still decoded into memory while the stream type is
    // set.
    EXPECT_STREQ(held(LoadSoundMemBase(wav.c_str(), 3, -1)), "memory");
    int h = LoadSoundMemBase(ogg.c_str(), 3, -1);
    // Reports the file's own rate, 44100, not the mixer's 48000 output rate.
    EXPECT_EQ(GetSoundFrequency(h), 44100);
}

TEST_F(LoadTest, ReadsThroughTheFileLayer) {
    // Windows separators and loose letter case, as the game writes its paths.
    Files().Write("Shieldon.wav", GoodWav());
    // The file was written as "Shieldon.wav"; the backslash and the upper case must still resolve
    // to it.
    std::string path = Files().Path() + "\\SHIELDON.WAV";
    EXPECT_NE(LoadSoundMemBase(path.c_str(), 3, -1), -1);
}

TEST_F(LoadTest, SoundsLoadBeforeTheLibraryStartsAndMoveOnlyOnceItHas) {
    platform::AudioShutdown();
    int h = Load(Files().Write("early.wav", GoodWav()), SOUND_DATA_MEMORY);
    ASSERT_NE(h, -1);
    ASSERT_EQ(PlaySound(h, PLAY_ONCE, 1), 0);
    AdvanceMs(100);
    // Before AudioInit the virtual clock moves nothing, so 100 ms leaves the sound at frame 0.
    EXPECT_EQ(GetSoundPositionSamples(h), 0);
    platform::AudioInit(false);
    AdvanceMs(100);
    // 100 ms at 48000 Hz gives 4800 frames, counted only from AudioInit on.
    EXPECT_EQ(GetSoundPositionSamples(h), 4800);
    platform::AudioShutdown();  // ends every sound
    // After shutdown the handle is unknown, so the sound was removed as well as stopped.
    EXPECT_EQ(IsSoundPlaying(h), -1);
}

}  // namespace
}  // namespace audiotest
