// Decoded sound data: interleaved float frames at the sound's own rate.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::audio {

struct PcmSound {
    int channels = 0;            // 1 or 2
    int rate = 0;                // frames per second
    std::vector<float> samples;  // channels values per frame, -1..1

    int64_t Frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
};

// Decodes a RIFF WAVE file held in memory: PCM, 8 or 16 bits, mono or stereo,
// any rate. Returns false, with the reason in error, for anything else and for
// a file whose data chunk is cut short.
bool DecodeWav(const std::vector<unsigned char>& bytes, PcmSound& out, std::string& error);

}  // namespace platform::audio
