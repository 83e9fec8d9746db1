// An Ogg Vorbis file read through the platform's file functions, so music in
// archives streams like loose files.
#pragma once

#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <string>

#include "platform/audio/pcm_sound.h"

namespace platform::audio {

class OggFile {
public:
    OggFile() = default;
    OggFile(const OggFile&) = delete;
    OggFile& operator=(const OggFile&) = delete;
    ~OggFile() { Close(); }

    // Opens and checks the file: every page whole and undamaged up to the
    // end-of-stream page, readable headers, mono or stereo.
    bool Open(const char* path, std::string& error);
    void Close();

    int Channels() const { return channels_; }
    int Rate() const { return rate_; }
    int64_t Frames() const { return frames_; }

    // Decodes count frames from frame pos into out (interleaved). Frames that
    // cannot be decoded are silence; returns false when that happened.
    bool Read(int64_t pos, int64_t count, float* out);

private:
    bool CheckPages(std::string& error);

    OggVorbis_File vf_{};
    bool open_ = false;
    int file_ = 0;
    int channels_ = 0;
    int rate_ = 0;
    int64_t frames_ = 0;
    int64_t decoderPos_ = -1;  // the frame the decoder reads next, -1 when unknown
};

// Decodes a whole Ogg Vorbis file into memory.
bool DecodeOggFile(const char* path, PcmSound& out, std::string& error);

}  // namespace platform::audio
