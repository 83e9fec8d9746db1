/*
 * Builds audio test data and a fixture around the platform mixer. A Signal maps a frame and a
 * channel to a sample, and MakeWav or MakeOgg turn it into complete file bytes, which TempFolder
 * writes under the one process-wide folder from Files(). AudioTest starts platform audio in SetUp
 * and shuts it down in TearDown. Load reads a file under a chosen data type and then restores the
 * memory type. Render refills streaming sounds before mixing, and Rms measures one channel of the
 * rendered stereo buffer.
 */
#include "tests/audio/audio_fixtures.h"

#include <stdlib.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>

namespace audiotest {
namespace {

// Little-endian writers, as RIFF headers require. Put32 is two Put16 calls, low half first.
void Put16(std::vector<unsigned char>& b, uint32_t v) {
    b.push_back(v & 0xff);
    b.push_back((v >> 8) & 0xff);
}
void Put32(std::vector<unsigned char>& b, uint32_t v) {
    Put16(b, v & 0xffff);
    Put16(b, v >> 16);
}
// Appends exactly four characters, without a terminator.
void PutTag(std::vector<unsigned char>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(tag[i]));
}

// With flush, pages are forced out even when partly filled. Without it only complete pages are
// taken, so data can stay buffered until the final flush.
void AppendPages(ogg_stream_state& os, std::vector<unsigned char>& out, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page)) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    }
}

}  // namespace

Signal Constant(float left, float right) {
    // Channel 0 gets left, and any other channel gets right.
    return [=](int64_t, int channel) { return channel == 0 ? left : right; };
}

Signal Sine(float amplitude, double periodFrames) {
    // One full cycle every periodFrames frames, starting from 0 at frame 0.
    return [=](int64_t frame, int) {
        return amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * frame / periodFrames));
    };
}

std::vector<unsigned char> MakeWav(const WavSpec& spec, const Signal& signal) {
    std::vector<unsigned char> data;
    for (int64_t f = 0; f < spec.frames; ++f) {
        for (int c = 0; c < spec.channels; ++c) {
            // Clamping first keeps the integer conversions below in range.
            float v = std::clamp(signal(f, c), -1.0f, 1.0f);
            if (spec.bits == 8) {
                // 8-bit samples are unsigned around 128: 0 gives 128, -1 gives 0, and +1 gives
                // 256, which is clamped to 255.
                data.push_back(static_cast<unsigned char>(std::clamp<long>(std::lround(v * 128) + 128, 0, 255)));
                continue;
            }
            // Wider samples keep the 16-bit value in their top bytes.
            long s = std::clamp<long>(std::lround(v * 32768), -32768, 32767);
            // For 24 bits this writes one zero byte and for 32 bits two, before the 16-bit value.
            for (int k = 2; k < spec.bits / 8; ++k) data.push_back(0);
            data.push_back(s & 0xff);
            data.push_back((s >> 8) & 0xff);
        }
    }
    bool extensible = spec.format == 0xFFFE;
    std::vector<unsigned char> fmt;
    Put16(fmt, spec.format);
    Put16(fmt, spec.channels);
    Put32(fmt, spec.rate);
    // Byte rate, then block align: at 44100 Hz, stereo, 16 bits these are 176400 and 4.
    Put32(fmt, spec.rate * spec.channels * spec.bits / 8);
    Put16(fmt, spec.channels * spec.bits / 8);
    Put16(fmt, spec.bits);
    // Format 0xFFFE gets the extension block: valid bits, a channel mask and the sub-format GUID.
    if (extensible) {
        Put16(fmt, 22);
        Put16(fmt, spec.bits);
        Put32(fmt, spec.channels == 2 ? 3 : 4);
        Put16(fmt, 1);  // PCM sub-format GUID ...
        const unsigned char rest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00,
                                        0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        fmt.insert(fmt.end(), rest, rest + 14);
    }
    std::vector<unsigned char> out;
    PutTag(out, "RIFF");
    Put32(out, 0);  // patched below
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, static_cast<uint32_t>(fmt.size()));
    out.insert(out.end(), fmt.begin(), fmt.end());
    if (spec.extraChunk) {
        PutTag(out, "LIST");
        Put32(out, 3);
        out.insert(out.end(), {'a', 'b', 'c', 0});  // odd size, one pad byte
    }
    PutTag(out, "data");
    Put32(out, static_cast<uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    // The RIFF size counts everything after its own size field, hence the 8 bytes taken off. It is
    // written little-endian over the placeholder.
    uint32_t riff = static_cast<uint32_t>(out.size() - 8);
    for (int k = 0; k < 4; ++k) out[4 + k] = (riff >> (8 * k)) & 0xff;
    return out;
}

std::vector<unsigned char> MakeOgg(int rate, int channels, int64_t frames, const Signal& signal) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    // VBR encoding at quality 0.8. A failure is reported, but the function carries on.
    EXPECT_EQ(vorbis_encode_init_vbr(&vi, channels, rate, 0.8f), 0);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 20240);
    std::vector<unsigned char> out;
    ogg_packet header, comments, codebooks;
    // The three header packets are flushed to their own pages before any audio, as Vorbis in Ogg
    // requires.
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    AppendPages(os, out, true);

    // Pulls each finished block through analysis and the bitrate manager, and pages out each
    // packet it yields.
    auto drain = [&] {
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                AppendPages(os, out, false);
            }
        }
    };
    constexpr int64_t kBlock = 1024;
    // Audio is fed in chunks of at most 1024 frames. For example, 2500 frames go in as 1024, 1024
    // and 452.
    for (int64_t f = 0; f < frames; f += kBlock) {
        int n = static_cast<int>(std::min(kBlock, frames - f));
        float** buffer = vorbis_analysis_buffer(&vd, n);
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c) buffer[c][i] = signal(f + i, c);
        vorbis_analysis_wrote(&vd, n);
        drain();
    }
    // Writing 0 frames marks the end of the stream, so the encoder releases its last packets. The
    // final flush then writes the partial last page.
    vorbis_analysis_wrote(&vd, 0);
    drain();
    AppendPages(os, out, true);
    // Encoder state is cleared in reverse order of setup.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

TempFolder::TempFolder() {
    // mkdtemp fills in the XXXXXX and creates the folder. On failure the path stays empty.
    std::string pattern = (std::filesystem::temp_directory_path() / "orbalune_audio_XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back(0);
    path_ = mkdtemp(buffer.data()) ? buffer.data() : "";
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // Only a folder that was created is removed, and the error_code overload keeps the destructor
    // from throwing.
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::Write(const std::string& name, const std::vector<unsigned char>& bytes) const {
    std::string full = path_ + "/" + name;
    FILE* f = std::fopen(full.c_str(), "wb");
    EXPECT_NE(f, nullptr) << full;
    if (f) {
        // An empty vector still leaves an empty file behind.
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    // The path is returned even when the open failed. The failure shows only through the
    // expectation.
    return full;
}

void AudioTest::SetUp() {
    // Each test starts with memory-loaded sounds and a freshly initialized audio system.
    SetSoundDataType(SOUND_DATA_MEMORY);
    platform::AudioInit(false);
}

void AudioTest::TearDown() {
    platform::AudioShutdown();
    // Resets the data type, so a test that changed it does not affect the next.
    SetSoundDataType(SOUND_DATA_MEMORY);
}

std::vector<float> AudioTest::Render(int frames) {
    platform::audio::RefillAllStreams();
    // Samples are interleaved, kDeviceChannels per frame.
    std::vector<float> out(static_cast<size_t>(frames) * platform::audio::kDeviceChannels);
    platform::audio::MixerRender(out.data(), frames);
    return out;
}

int AudioTest::Load(const std::string& path, int dataType, int buffers) {
    SetSoundDataType(dataType);
    // The data type is set only for this load and reset to memory straight after.
    int handle = LoadSoundMemBase(path.c_str(), buffers, -1);
    SetSoundDataType(SOUND_DATA_MEMORY);
    return handle;
}

TempFolder& Files() {
    // Created on first use and removed at program exit, so all tests share one folder.
    static TempFolder folder;
    return folder;
}

float Rms(const std::vector<float>& stereo, int channel, int from, int to) {
    double sum = 0;
    // The indexes assume two interleaved channels. An empty range returns 0 instead of dividing by
    // zero.
    for (int i = from; i < to; ++i) sum += stereo[2 * i + channel] * stereo[2 * i + channel];
    return to > from ? static_cast<float>(std::sqrt(sum / (to - from))) : 0.0f;
}

}  // namespace audiotest
