// Play positions, loops and ends as the clock moves on: the bosses key their
// attacks to the music position, so these must be exact.
#include <string>

#include "tests/audio/audio_fixtures.h"

namespace audiotest {
namespace {

// The three ways a sound can be held: the positions must not depend on it.
enum class Kind { WavMemory, OggMemory, OggStream };

std::string KindName(Kind k) {
    switch (k) {
        case Kind::WavMemory: return "WavMemory";
        case Kind::OggMemory: return "OggMemory";
        case Kind::OggStream: return "OggStream";
    }
    return "";
}

class SoundPositionTest : public AudioTest, public ::testing::WithParamInterface<Kind> {
protected:
    // A quiet sine (Vorbis needs something to encode) of the given length.
    int LoadSound(int rate, int64_t frames, int buffers = 1) {
        Signal signal = Sine(0.25f, 100);
        std::string name = KindName(GetParam()) + "_" + std::to_string(rate) + "_" + std::to_string(frames);
        if (GetParam() == Kind::WavMemory) {
            WavSpec spec;
            spec.rate = rate;
            spec.frames = frames;
            return Load(Files().Write(name + ".wav", MakeWav(spec, signal)), SOUND_DATA_MEMORY, buffers);
        }
        int type = GetParam() == Kind::OggStream ? SOUND_DATA_STREAM : SOUND_DATA_MEMORY;
        return Load(Files().Write(name + ".ogg", MakeOgg(rate, 1, frames, signal)), type, buffers);
    }
};

struct PathCase {
    const char* name;
    int rate;
    int64_t frames;
    int mode;
    int64_t loopStart, loopEnd;
    int64_t startPos;
    int steps;
    int64_t stepMicros;
    int64_t expectPos;
    bool expectPlaying;
};

constexpr int64_t kMs = 1000;

// clang-format off
const PathCase kPathCases[] = {
    {"OnceHalfway",                48000, 48000, PLAY_ONCE, 0, 0, 0, 1, 500 * kMs, 24000, true},
    {"OnceOnLastFrame",            48000, 48000, PLAY_ONCE, 0, 0, 0, 1, 999980, 47999, true},
    {"OnceEndStopsAndRewinds",     48000, 48000, PLAY_ONCE, 0, 0, 0, 1, 1000 * kMs, 0, false},
    {"OnceIgnoresLoopEnd",         48000, 48000, PLAY_ONCE, 0, 24000, 0, 1, 600 * kMs, 28800, true},
    {"LoopWrapsToStart",           48000, 48000, PLAY_LOOP, 0, 0, 0, 1, 1500 * kMs, 24000, true},
    {"LoopPoint",                  48000, 48000, PLAY_LOOP, 12000, 0, 0, 1, 1500 * kMs, 36000, true},
    {"LoopPointAndEnd",            48000, 48000, PLAY_LOOP, 12000, 24000, 0, 1, 600 * kMs, 16800, true},
    {"LoopEndOnly",                48000, 48000, PLAY_LOOP, 0, 24000, 0, 1, 600 * kMs, 4800, true},
    {"LoopEndPastSoundIsTheEnd",   48000, 48000, PLAY_LOOP, 12000, 99999, 0, 1, 1500 * kMs, 36000, true},
    {"LoopEndBeforePointIgnored",  48000, 48000, PLAY_LOOP, 24000, 12000, 0, 1, 1500 * kMs, 24000, true},
    {"PastLoopEndTurnsBack",       48000, 48000, PLAY_LOOP, 12000, 24000, 30000, 1, 1 * kMs, 12047, true},
    {"ManyTurnsInOneStep",         48000, 48000, PLAY_LOOP, 12000, 24000, 0, 1, 10 * 1000 * kMs, 12000 + (480000 - 24000) % 12000, true},
    {"Resampled44k",               44100, 88200, PLAY_ONCE, 0, 0, 0, 1, 1000 * kMs, 44100, true},
    {"Resampled44kIn7msSteps",     44100, 88200, PLAY_ONCE, 0, 0, 0, 143, 7 * kMs, 44144, true},
    {"Resampled44kInFrameSteps",   44100, 88200, PLAY_ONCE, 0, 0, 0, 60, 16667, 44100, true},
    {"Resampled44kLoop",           44100, 88200, PLAY_LOOP, 44100, 66150, 0, 1, 1900 * kMs, 61740, true},
    {"Resampled22kLastStretch",    22050, 22050, PLAY_ONCE, 0, 0, 0, 1, 999 * kMs, 22027, true},
    {"Resampled22kEnds",           22050, 22050, PLAY_ONCE, 0, 0, 0, 1, 1000 * kMs, 0, false},
};
// clang-format on

TEST_P(SoundPositionTest, FollowsThePlayPathTable) {
    for (const PathCase& c : kPathCases) {
        SCOPED_TRACE(c.name);
        int h = LoadSound(c.rate, c.frames);
        ASSERT_NE(h, -1);
        EXPECT_EQ(SetSoundLoopPoint(h, c.loopStart), 0);
        EXPECT_EQ(SetSoundLoopEndPoint(h, c.loopEnd), 0);
        EXPECT_EQ(SetSoundPositionSamples(h, c.startPos), 0);
        ASSERT_EQ(PlaySound(h, c.mode, c.startPos ? 0 : 1), 0);
        for (int i = 0; i < c.steps; ++i) platform::AdvanceVirtualClock(c.stepMicros);
        EXPECT_EQ(GetSoundPositionSamples(h), c.expectPos);
        EXPECT_EQ(IsSoundPlaying(h), c.expectPlaying ? 1 : 0);
        EXPECT_EQ(DeleteSound(h), 0);
    }
}

TEST_P(SoundPositionTest, StopKeepsThePositionAndResumingContinues) {
    int h = LoadSound(48000, 48000);
    ASSERT_EQ(PlaySound(h, PLAY_LOOP, 1), 0);
    AdvanceMs(250);
    EXPECT_EQ(StopSound(h), 0);
    EXPECT_EQ(IsSoundPlaying(h), 0);
    AdvanceMs(500);
    EXPECT_EQ(GetSoundPositionSamples(h), 12000);

    EXPECT_EQ(PlaySound(h, PLAY_LOOP, 0), 0);
    AdvanceMs(250);
    EXPECT_EQ(GetSoundPositionSamples(h), 24000);

    // Resuming a sound that is playing changes nothing; from the start rewinds.
    EXPECT_EQ(PlaySound(h, PLAY_LOOP, 0), 0);
    EXPECT_EQ(GetSoundPositionSamples(h), 24000);
    EXPECT_EQ(PlaySound(h, PLAY_LOOP, 1), 0);
    EXPECT_EQ(GetSoundPositionSamples(h), 0);
}

TEST_P(SoundPositionTest, SetPositionMovesThePlayerAndRefusesOutOfRange) {
    int h = LoadSound(44100, 44100);
    EXPECT_EQ(SetSoundPositionSamples(h, 30000), 0);
    EXPECT_EQ(GetSoundPositionSamples(h), 30000);
    ASSERT_EQ(PlaySound(h, PLAY_ONCE, 0), 0);
    AdvanceMs(100);
    EXPECT_EQ(GetSoundPositionSamples(h), 34410);

    // While playing, too (the pause menu's resume and the stage-5 jump do this).
    EXPECT_EQ(SetSoundPositionSamples(h, 1000), 0);
    AdvanceMs(10);
    EXPECT_EQ(GetSoundPositionSamples(h), 1441);

    EXPECT_EQ(SetSoundPositionSamples(h, 44100), -1);
    EXPECT_EQ(SetSoundPositionSamples(h, -1), -1);
    EXPECT_EQ(GetSoundPositionSamples(h), 1441);
}

TEST_P(SoundPositionTest, LoopPointInMillisecondsUsesTheSoundsRate) {
    int h = LoadSound(44100, 88200);
    EXPECT_EQ(SetSoundLoopPointMs(h, 250), 0);  // frame 11025
    ASSERT_EQ(PlaySound(h, PLAY_LOOP, 1), 0);
    AdvanceMs(2100);  // 92610 frames: the end, then 4410 past the loop point
    EXPECT_EQ(GetSoundPositionSamples(h), 15435);
    EXPECT_EQ(SetSoundLoopPointMs(h, 2000), -1);  // past the end
    EXPECT_EQ(SetSoundLoopPoint(h, 88200), -1);
    EXPECT_EQ(SetSoundLoopEndPoint(h, -5), -1);
}

TEST_P(SoundPositionTest, LoopSettingsChangedWhilePlayingTakeHoldAtOnce) {
    // The tutorial moves the loop of a playing track from one lesson's part to
    // another's, setting the loop point before the loop end.
    int h = LoadSound(48000, 96000);
    ASSERT_EQ(SetSoundLoopEndPoint(h, 24000), 0);
    ASSERT_EQ(PlaySound(h, PLAY_LOOP, 0), 0);
    AdvanceMs(400);
    EXPECT_EQ(GetSoundPositionSamples(h), 19200);
    ASSERT_EQ(SetSoundLoopPoint(h, 72000), 0);  // for a moment after the loop end
    ASSERT_EQ(SetSoundLoopEndPoint(h, 96000), 0);
    AdvanceMs(1000);  // straight on past 24000: the old end no longer holds
    EXPECT_EQ(GetSoundPositionSamples(h), 67200);
    AdvanceMs(1000);  // 96000 turns back to 72000
    EXPECT_EQ(GetSoundPositionSamples(h), 72000 + (67200 + 48000 - 96000));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SoundPositionTest,
                         ::testing::Values(Kind::WavMemory, Kind::OggMemory, Kind::OggStream),
                         [](const auto& info) { return KindName(info.param); });

}  // namespace
}  // namespace audiotest
