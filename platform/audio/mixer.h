// The one mixer: every loaded sound, its play buffers (voices), and the three
// ways time moves them on: the SDL device's callback (MixerRender), the clock
// in headless runs (MixerAdvanceMicroseconds), and the stream decoder that
// keeps streamed sounds decoded ahead of the player (RefillStream).
//
// Locking: one mixer lock guards the sound table and every voice; the device
// callback holds it for one buffer's mix. Decoding never happens under it: a
// stream's decoder has its own lock, always taken before the mixer lock.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/ogg_file.h"
#include "platform/audio/play_path.h"

namespace platform::audio {

// The output: 48 kHz stereo float, whatever the sounds' own rates.
constexpr int kDeviceRate = 48000;
// The loudest the output gets: many effects at once add up past full scale,
// and the limiter holds their sum under this instead of clipping it.
constexpr float kOutputCeiling = 0.95f;
constexpr int kDeviceChannels = 2;
constexpr int kMaxPlayBuffers = 10;

// One play buffer of a sound.
struct Voice {
    bool playing = false;
    bool looping = false;
    int64_t pos = 0;       // the frame now playing, in the sound's own rate
    int64_t frac = 0;      // progress to the next frame, in 1/kDeviceRate frames
    int64_t index = 0;     // streams: frames played so far, counted along the play path
    uint64_t started = 0;  // when it was last started from the start (to pick a buffer to reuse)
};

// Frames a stream decoded ahead, numbered along the voice's play path (so a
// loop back to the loop point just continues the numbering).
struct StreamChunk {
    int64_t index = 0;
    int64_t frames = 0;
    std::vector<float> samples;
};

struct StreamState {
    // Held while decoding; taken before the mixer lock, never under it.
    std::mutex decodeLock;
    OggFile file;          // under decodeLock
    bool closed = false;   // under decodeLock

    // Under the mixer lock. Any change of the play path (play, seek, loop
    // settings, the end) moves to a new generation and drops what was decoded.
    uint64_t generation = 0;
    uint64_t decodedGeneration = ~uint64_t{0};
    int64_t nextIndex = 0;  // path index of the next frame to decode
    int64_t nextPos = 0;    // its position in the sound
    bool ended = false;     // a voice playing once: everything up to the end is decoded
    std::deque<StreamChunk> chunks;
};

struct Sound {
    int channels = 0;
    int rate = 0;
    int64_t frames = 0;
    std::vector<float> pcm;               // memory sounds: every frame, interleaved
    std::unique_ptr<StreamState> stream;  // streamed sounds: the decoder
    int volume = 255;
    float gain = 1.0f;
    int64_t loopStart = 0;
    int64_t loopEnd = 0;  // 0: the end of the sound
    std::vector<Voice> voices;
    int current = 0;  // the buffer that positions and resuming refer to

    PlayPath PathOf(const Voice& v) const { return {frames, loopStart, loopEnd, v.looping}; }
    // Drops what the decoder has ahead after the play path changed.
    void RestartStream() {
        if (!stream) return;
        ++stream->generation;
        stream->chunks.clear();
    }
};

struct Mixer {
    std::mutex lock;
    std::map<int, std::shared_ptr<Sound>> sounds;
    int nextHandle = 1;  // 0 is never a sound: the game passes 0 when it has no track
    int dataType = 0;    // SOUND_DATA_MEMORY or SOUND_DATA_STREAM
    uint64_t starts = 0;
    int64_t microRemainder = 0;   // time not yet turned into output frames
    bool decodeStreams = false;   // a device is listening: keep streams decoded ahead
    float limiterGain = 1.0f;     // the output limiter's gain, 1 when nothing is loud
};

Mixer& GetMixer();

// Mixes frames stereo frames into out (overwriting it) and moves every voice on.
void MixerRender(float* out, int frames);
// Moves every voice on by the given time without producing sound.
void MixerAdvanceMicroseconds(int64_t us);
// Decodes one chunk ahead for a streamed sound when it needs one; false when
// there is nothing to do.
bool RefillStream(const std::shared_ptr<Sound>& sound);
// Fills every playing stream up to its lead.
void RefillAllStreams();
// Deletes every sound (the library is shutting down).
void DeleteAllSounds();

}  // namespace platform::audio
