// Sound files written at run time, and a fixture that runs the mixer headless
// on the virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/internal.h"
#include "platform/platform.h"

namespace audiotest {

// A sample value by frame and channel, -1..1.
using Signal = std::function<float(int64_t frame, int channel)>;

Signal Constant(float left, float right);
// A sine of the given period in frames (both channels).
Signal Sine(float amplitude, double periodFrames);

struct WavSpec {
    int rate = 48000;
    int channels = 1;
    int bits = 16;
    int64_t frames = 48000;
    uint16_t format = 1;        // 1 PCM; 0xFFFE writes the extensible header (PCM inside)
    bool extraChunk = false;    // an odd-sized "LIST" chunk before the data
};

std::vector<unsigned char> MakeWav(const WavSpec& spec, const Signal& signal);
std::vector<unsigned char> MakeOgg(int rate, int channels, int64_t frames, const Signal& signal);

// A folder of fixture files, removed with it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    std::string Write(const std::string& name, const std::vector<unsigned char>& bytes) const;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Headless mixer on the virtual clock; every sound is deleted afterwards.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static void AdvanceMs(int64_t ms) { platform::AdvanceVirtualClock(ms * 1000); }
    // Mixes frames output frames as the device would, decoding streams first.
    static std::vector<float> Render(int frames);
    // Loads with the given data type, then puts the type back to memory.
    static int Load(const std::string& path, int dataType, int buffers = 1);
};

// The suite's fixture folder, removed when the suite ends.
TempFolder& Files();

// RMS of one channel of rendered stereo frames [from, to).
float Rms(const std::vector<float>& stereo, int channel, int from, int to);

}  // namespace audiotest
