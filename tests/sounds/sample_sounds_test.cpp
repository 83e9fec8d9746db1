// The generated sounds, music and font: every file the sound tables name is
// there, in the format the game expects, and long enough for what the game
// does with it.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/sound_table_data.h"
#include "game_folder.h"

namespace {

// Joins ORBALUNE_GAME_DIR with a path relative to the game folder.
std::string InGame(const char* path) { return std::string(ORBALUNE_GAME_DIR) + "/" + path; }

// Opening at the end lets tellg give the size; a file that cannot be opened yields an empty
// vector.
std::vector<unsigned char> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::vector<unsigned char> bytes(in ? static_cast<size_t>(in.tellg()) : 0);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// Little-endian read from the highest byte down: bytes 44 AC 00 00 at an offset give 0xAC44 =
// 44100.
uint32_t Le(const std::vector<unsigned char>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + i];
    return v;
}

TEST(SampleEffects, EveryEffectIsAShortDistinctPcmWave) {
    std::set<std::string> seen;  // each effect's samples
    for (const sound_data::SoundFile& effect : sound_data::kEffects) {
        SCOPED_TRACE(effect.path);
        std::vector<unsigned char> wav = ReadBytes(InGame(effect.path));
        // 44 bytes is a header with the fmt chunk followed directly by the data chunk's header,
        // the layout the offsets below assume.
        ASSERT_GE(wav.size(), 44u);
        EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
        EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
        EXPECT_EQ(Le(wav, 20, 2), 1u);       // PCM
        EXPECT_EQ(Le(wav, 24, 4), 44100u);
        EXPECT_EQ(Le(wav, 34, 2), 16u);
        // The data size at 40 divided by two bytes per sample times the channel count at 22: 88200
        // data bytes in mono give 44100 samples.
        const uint32_t samples = Le(wav, 40, 4) / (2 * Le(wav, 22, 2));
        // The file is exactly header plus data, with no trailing chunks.
        EXPECT_EQ(wav.size(), 44 + static_cast<size_t>(Le(wav, 40, 4)));
        // Longer than the 735 samples the armoured enemy's guard sound waits
        // for, shorter than two seconds.
        EXPECT_GT(samples, 735u);
        EXPECT_LT(samples, 2u * 44100u);
        // The set keeps each effect's sample bytes, so an insert fails on a repeat.
        EXPECT_TRUE(seen.insert(std::string(wav.begin() + 44, wav.end())).second)
            << "sounds the same as another effect";
    }
}

TEST(SampleMusic, EveryTrackIsLongEnoughForItsCues) {
    for (int track = 0; track < sound_data::kTrackCount; ++track) {
        const char* path = sound_data::kTracks[track].path;
        SCOPED_TRACE(path);
        OggVorbis_File file;
        // ov_fopen returns 0 on success.
        ASSERT_EQ(ov_fopen(InGame(path).c_str(), &file), 0);
        EXPECT_EQ(ov_info(&file, -1)->rate, 44100);
        const int64_t total = ov_pcm_total(&file, -1);
        // The file is closed once rate and length are read.
        ov_clear(&file);
        // At least 125 seconds of samples.
        EXPECT_GE(total, 125 * 44100);
        // Strictly past the latest cue, so playing from that cue has samples left.
        EXPECT_GT(total, sound_data::LatestMusicCue(track));
    }
    // The cues that decide the longest tracks.
    EXPECT_EQ(sound_data::LatestMusicCue(9), 5247900);   // stage-4 boss loop end
    EXPECT_EQ(sound_data::LatestMusicCue(12), 6096384);  // last tutorial lesson's loop end
}

TEST(SampleFont, IsTheIpaGothicFile) {
    std::vector<unsigned char> font = ReadBytes(InGame("data/system/ipagp.ttf"));
    // The font installed on the system, compared byte for byte with the game's copy.
    std::vector<unsigned char> source = ReadBytes("/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf");
    // An empty read means the system file is absent.
    ASSERT_FALSE(source.empty()) << "fonts-ipafont-gothic is not installed";
    EXPECT_TRUE(font == source);
}

class SampleSoundsThroughTheMixer : public SoundFolderTest {};

TEST_F(SampleSoundsThroughTheMixer, EveryEffectAndTrackLoads) {
    for (const sound_data::SoundFile& effect : sound_data::kEffects) {
        int handle = LoadSoundMemBase(effect.path, 3, -1);
        EXPECT_NE(handle, -1) << effect.path;
        DeleteSound(handle);
    }
    // Tracks are loaded as streams, unlike the effects above.
    SetSoundDataType(SOUND_DATA_STREAM);
    for (const sound_data::SoundFile& track : sound_data::kTracks) {
        int handle = LoadSoundMemBase(track.path, 3, -1);
        EXPECT_NE(handle, -1) << track.path;
        DeleteSound(handle);
    }
}

TEST_F(SampleSoundsThroughTheMixer, EveryCueCanBeReachedAndPlayedOn) {
    SetSoundDataType(SOUND_DATA_STREAM);
    for (int i = 0; i < sound_data::kMusicCueCount; ++i) {
        const sound_data::MusicCue& cue = sound_data::kMusicCues[i];
        SCOPED_TRACE(cue.what);
        int handle = LoadSoundMemBase(sound_data::kTracks[cue.track].path, 3, -1);
        ASSERT_NE(handle, -1);
        // Seek to the cue, play once, and 500 ms later the track must still play and stand past
        // the cue.
        ASSERT_EQ(SetSoundPositionSamples(handle, cue.samples), 0);
        ASSERT_EQ(PlaySound(handle, PLAY_ONCE, 0), 0);
        Sleep(500);
        EXPECT_EQ(IsSoundPlaying(handle), 1) << "the track ended at its cue";
        EXPECT_GT(GetSoundPositionSamples(handle), cue.samples);
        DeleteSound(handle);
    }
}

}  // namespace
