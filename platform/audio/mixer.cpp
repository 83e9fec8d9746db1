// Mixing and moving voices on. Positions count frames of each sound's own
// rate: a voice gains rate/kDeviceRate of a frame per output frame, kept as an
// exact fraction, so a 44.1 kHz track is at frame 44100 after one second of
// output however that second was cut into buffers.
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace platform::audio {

Mixer& GetMixer() {
    // Never destroyed: sounds still loaded at exit must not outlive the file
    // layer they close their files through.
    static Mixer* mixer = new Mixer;
    return *mixer;
}

namespace {

// Moves a voice n frames along its path; a voice playing once stops after its
// last frame and goes back to the start.
void StepVoice(Sound& s, Voice& v, int64_t n) {
    int64_t next = s.PathOf(v).Advance(v.pos, n);
    v.index += n;
    if (next != kEnded) {
        v.pos = next;
        return;
    }
    v.playing = false;
    v.pos = 0;
    v.frac = 0;
    s.RestartStream();
}

const float* StreamFrame(const StreamState& st, int64_t index, int channels) {
    for (const StreamChunk& c : st.chunks)
        if (index >= c.index && index < c.index + c.frames)
            return c.samples.data() + (index - c.index) * channels;
    return nullptr;  // not decoded yet: silence
}

// The frame now playing and the one after it along the path.
void FramePair(const Sound& s, const Voice& v, const float*& a, const float*& b) {
    if (s.stream) {
        a = StreamFrame(*s.stream, v.index, s.channels);
        b = StreamFrame(*s.stream, v.index + 1, s.channels);
        return;
    }
    int64_t next = s.PathOf(v).Advance(v.pos, 1);
    a = s.pcm.data() + v.pos * s.channels;
    b = next == kEnded ? nullptr : s.pcm.data() + next * s.channels;
}

void ReadFrame(const float* f, int channels, float& left, float& right) {
    left = f ? f[0] : 0.0f;
    right = f ? f[channels - 1] : 0.0f;
}

void MixVoice(Sound& s, Voice& v, float* out, int frames) {
    constexpr float kFracScale = 1.0f / kDeviceRate;
    for (int i = 0; i < frames && v.playing; ++i) {
        const float* a = nullptr;
        const float* b = nullptr;
        FramePair(s, v, a, b);
        float l0, r0, l1, r1;
        ReadFrame(a, s.channels, l0, r0);
        ReadFrame(b, s.channels, l1, r1);
        float t = static_cast<float>(v.frac) * kFracScale;
        out[2 * i] += s.gain * (l0 + (l1 - l0) * t);
        out[2 * i + 1] += s.gain * (r0 + (r1 - r0) * t);
        v.frac += s.rate;
        if (v.frac >= kDeviceRate) {
            int64_t steps = v.frac / kDeviceRate;
            v.frac %= kDeviceRate;
            StepVoice(s, v, steps);
        }
    }
    if (s.stream) {
        auto& chunks = s.stream->chunks;
        while (!chunks.empty() && chunks.front().index + chunks.front().frames <= v.index) chunks.pop_front();
    }
}

// A peak limiter on the finished mix: where a frame would pass the ceiling
// the gain drops at once to what that frame needs, then it comes back
// towards 1 with a time constant of 50 ms. Quiet passages are untouched.
void LimitOutput(Mixer& m, float* out, int frames) {
    constexpr float kReleasePerFrame = 1.0f / (0.05f * kDeviceRate);
    float gain = m.limiterGain;
    for (int i = 0; i < frames; ++i) {
        float& left = out[2 * i];
        float& right = out[2 * i + 1];
        const float peak = std::max(std::fabs(left), std::fabs(right));
        if (peak * gain > kOutputCeiling) gain = kOutputCeiling / peak;
        left = std::clamp(left * gain, -kOutputCeiling, kOutputCeiling);
        right = std::clamp(right * gain, -kOutputCeiling, kOutputCeiling);
        gain = std::min(1.0f, gain + (1.0f - gain) * kReleasePerFrame);
    }
    m.limiterGain = gain;
}

void AdvanceVoice(Sound& s, Voice& v, int64_t outputFrames) {
    int64_t total = v.frac + outputFrames * s.rate;
    v.frac = total % kDeviceRate;
    if (total >= kDeviceRate) StepVoice(s, v, total / kDeviceRate);
}

}  // namespace

void MixerRender(float* out, int frames) {
    std::fill(out, out + static_cast<size_t>(frames) * kDeviceChannels, 0.0f);
    Mixer& m = GetMixer();
    std::lock_guard lock(m.lock);
    for (auto& [handle, sound] : m.sounds)
        for (Voice& v : sound->voices)
            if (v.playing) MixVoice(*sound, v, out, frames);
    LimitOutput(m, out, frames);
}

void MixerAdvanceMicroseconds(int64_t us) {
    constexpr int64_t kMicrosPerSecond = 1000000;
    if (us <= 0) return;
    Mixer& m = GetMixer();
    std::lock_guard lock(m.lock);
    int64_t total = m.microRemainder + us * kDeviceRate;
    m.microRemainder = total % kMicrosPerSecond;
    int64_t frames = total / kMicrosPerSecond;
    if (frames == 0) return;
    for (auto& [handle, sound] : m.sounds)
        for (Voice& v : sound->voices)
            if (v.playing) AdvanceVoice(*sound, v, frames);
}

}  // namespace platform::audio
