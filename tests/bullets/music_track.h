// A silent music track whose play position a test sets by hand, made current
// in the game's music table: the music-timed bullets read it from there.
#pragma once

#include <cstdint>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/bgm_table.h"
#include "platform/sound.h"

namespace bullet_test {

class ScriptedMusic {
public:
    static constexpr int kTrack = 3;

    // A silent 8-bit mono WAV of `frames` samples, loaded into memory.
    ScriptedMusic(CBgmTable& bgm, int64_t frames) : bgm_(bgm) {
        // A folder of its own: ctest runs the suites as parallel processes.
        std::string pattern = (std::filesystem::temp_directory_path() / "orbalune_music_XXXXXX").string();
        if (mkdtemp(pattern.data())) dir_ = pattern;
        path_ = dir_ + "/scripted_music.wav";
        WriteSilence(frames);
        SetSoundDataType(SOUND_DATA_MEMORY);
        handle_ = LoadSoundMemBase(path_.c_str(), 1);
        SetSoundDataType(SOUND_DATA_STREAM);
        kept_ = bgm.handles[kTrack];
        keptCurrent_ = bgm.current;
        bgm.handles[kTrack] = handle_;
        bgm.current = kTrack;
    }
    ~ScriptedMusic() {
        bgm_.handles[kTrack] = kept_;
        bgm_.current = keptCurrent_;
        DeleteSound(handle_);
        std::error_code ignored;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
    }
    bool Loaded() const { return handle_ >= 0; }
    void SetPosition(int64_t samples) { SetSoundPositionSamples(handle_, samples); }

private:
    void WriteSilence(int64_t frames) {
        std::FILE* f = std::fopen(path_.c_str(), "wb");
        if (!f) return;
        auto le32 = [&](uint32_t v) {
            const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                        static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
            std::fwrite(b, 1, 4, f);
        };
        auto le16 = [&](uint16_t v) {
            const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
            std::fwrite(b, 1, 2, f);
        };
        const auto size = static_cast<uint32_t>(frames);
        std::fwrite("RIFF", 1, 4, f);
        le32(36 + size);
        std::fwrite("WAVEfmt ", 1, 8, f);
        le32(16);
        le16(1);      // PCM
        le16(1);      // mono
        le32(44100);  // rate
        le32(44100);  // bytes per second
        le16(1);      // block
        le16(8);      // bits
        std::fwrite("data", 1, 4, f);
        le32(size);
        const std::vector<unsigned char> silence(1 << 16, 128);
        for (int64_t left = frames; left > 0; left -= static_cast<int64_t>(silence.size())) {
            std::fwrite(silence.data(), 1, static_cast<size_t>(std::min<int64_t>(left, silence.size())), f);
        }
        std::fclose(f);
    }

    CBgmTable& bgm_;
    std::string dir_;
    std::string path_;
    int handle_ = -1;
    int kept_ = -1;
    int keptCurrent_ = CBgmTable::kNone;
};

}  // namespace bullet_test
