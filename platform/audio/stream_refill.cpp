// Keeping streamed sounds decoded ahead of the player.
//
// The decoder follows the same play path as the voice (PlayPath), numbering
// the frames it decodes by their place on that path; the mixer plays frame
// number voice.index. Decoding runs with only the stream's own lock held, so
// the device callback and the game's calls never wait for vorbisfile or the
// file layer. When the decoder falls behind (a slow disk, a busy machine) the
// voice plays silence but keeps its position, and the decoder skips ahead to
// catch up: music positions stay true to the clock, which the bosses rely on.
#include <algorithm>
#include <vector>

#include "platform/audio/mixer.h"

namespace platform::audio {
namespace {

constexpr int64_t kChunkFrames = 4096;
constexpr int64_t kSkipAheadFrames = 2048;

int64_t LeadFrames(const Sound& s) { return std::max<int64_t>(s.rate / 2, kChunkFrames); }

struct DecodeJob {
    uint64_t generation = 0;
    int64_t index = 0;
    int64_t pos = 0;
    int64_t count = 0;
    PlayPath path;
};

// Under the mixer lock: what to decode next, or false when the stream has
// enough ahead (or its voice is not playing).
bool PlanDecode(Sound& s, DecodeJob& job) {
    StreamState& st = *s.stream;
    const Voice& v = s.voices[0];
    if (!v.playing) return false;
    if (st.decodedGeneration != st.generation) {
        st.decodedGeneration = st.generation;
        st.nextIndex = v.index;
        st.nextPos = v.pos;
        st.ended = false;
        st.chunks.clear();
    }
    job.path = s.PathOf(v);
    if (!st.ended && st.nextIndex < v.index) {
        // The voice has played past what was decoded: skip ahead of it.
        st.chunks.clear();
        int64_t ahead = job.path.Advance(v.pos, kSkipAheadFrames);
        st.ended = ahead == kEnded;
        st.nextIndex = v.index + kSkipAheadFrames;
        st.nextPos = st.ended ? 0 : ahead;
    }
    if (st.ended || st.nextIndex - v.index >= LeadFrames(s)) return false;
    job.generation = st.generation;
    job.index = st.nextIndex;
    job.pos = st.nextPos;
    job.count = std::min(kChunkFrames, std::max<int64_t>(job.path.TurnAt() - job.pos, 1));
    return true;
}

}  // namespace

bool RefillStream(const std::shared_ptr<Sound>& sound) {
    Sound& s = *sound;
    if (!s.stream) return false;
    StreamState& st = *s.stream;
    Mixer& m = GetMixer();
    std::lock_guard decode(st.decodeLock);
    if (st.closed) return false;
    DecodeJob job;
    {
        std::lock_guard lock(m.lock);
        if (!PlanDecode(s, job)) return false;
    }
    StreamChunk chunk{job.index, job.count, std::vector<float>(static_cast<size_t>(job.count * s.channels))};
    st.file.Read(job.pos, job.count, chunk.samples.data());
    std::lock_guard lock(m.lock);
    // The path changed while we decoded: the next call starts over from the voice.
    if (st.generation != job.generation) return true;
    st.chunks.push_back(std::move(chunk));
    st.nextIndex = job.index + job.count;
    int64_t next = job.path.Advance(job.pos + job.count - 1, 1);
    st.ended = next == kEnded;
    st.nextPos = st.ended ? 0 : next;
    return true;
}

void RefillAllStreams() {
    std::vector<std::shared_ptr<Sound>> streams;
    {
        Mixer& m = GetMixer();
        std::lock_guard lock(m.lock);
        for (auto& [handle, sound] : m.sounds)
            if (sound->stream && sound->voices[0].playing) streams.push_back(sound);
    }
    for (auto& s : streams)
        while (RefillStream(s)) {
        }
}

}  // namespace platform::audio
