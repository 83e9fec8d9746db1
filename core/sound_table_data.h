// The sound-effect and music files with their volumes, as plain data: the
// game's sound tables load from here, and the sample-data generator writes a
// file for every entry. No platform calls in here.
#pragma once

#include <cstdint>

namespace sound_data {

struct SoundFile {
    const char* path;
    int32_t percent;  // the entry's own volume in percent, before the master
};

constexpr int kEffectCount = 56;
constexpr int kTrackCount = 13;
constexpr int kSampleRate = 44100;  // the rate every music position below is counted in

extern const SoundFile kEffects[kEffectCount];
extern const SoundFile kTracks[kTrackCount];

// Music positions (in samples) that the game sets or reads on a track: loop
// points, loop ends, jumps and the cues attacks and backgrounds follow. A
// track shorter than its latest cue would never reach it.
struct MusicCue {
    int32_t track;
    int64_t samples;
    const char* what;
};

extern const MusicCue kMusicCues[];
extern const int kMusicCueCount;

// The latest cue of a track (0 when it has none).
int64_t LatestMusicCue(int track);

}  // namespace sound_data
