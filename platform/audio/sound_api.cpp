// The sound calls the game makes, on handles into the mixer's table.
//
// Behaviour where the library leaves room:
// - Volume 0..255 is taken as linear in power: the gain is sqrt(volume / 255),
//   so 128 is -3 dB and 16 is -12 dB. The game's own percent curve is already
//   exponential (50 % gives 16, 25 % gives 4); a gain linear in the volume would
//   bury its quiet effects (10 % gives volume 1: -48 dB instead of -24 dB).
// - A memory sound loaded with n play buffers overlaps itself up to n times
//   when played once from the start while it is still playing: the buffer
//   started longest ago (or any idle one) is taken. Positions, resuming and
//   SetSoundPositionSamples refer to the buffer started last; StopSound stops
//   them all. Playing looped from the start restarts that buffer instead of
//   piling up loops. A streamed sound has one buffer.
// - Ogg in memory mode is decoded whole when it loads; WAV is always decoded
//   whole, also in stream mode.
// - A voice that plays once to its end stops and goes back to frame 0, so
//   resuming it plays it again from the start.
// - Loop points are in frames of the sound; a loop end of 0 (or one not
//   after the loop point) means the end of the sound. A voice at or past the
//   loop end turns back to the loop point on its next frame.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/audio/mixer.h"
#include "platform/audio/pcm_sound.h"
#include "platform/files.h"
#include "platform/gfx_internal.h"
#include "platform/sound.h"
#include "platform/system.h"

namespace platform::audio {
namespace {

using Lock = std::lock_guard<std::mutex>;

// A refused sound is always named: the game plays on without it.
void Report(const char* path, const std::string& why) {
    ReportError("sound: cannot load \"%s\": %s", path, why.c_str());
}

// The sound behind a handle, or null. Call under the mixer lock.
Sound* Find(int handle) {
    auto& sounds = GetMixer().sounds;
    auto it = sounds.find(handle);
    return it == sounds.end() ? nullptr : it->second.get();
}

enum class FileKind { Unknown, Wav, Ogg };

FileKind Sniff(const char* path) {
    int file = FileRead_open(path);
    if (file == 0) return FileKind::Unknown;
    char magic[4] = {};
    int got = FileRead_read(magic, sizeof magic, file);
    FileRead_close(file);
    if (got != static_cast<int>(sizeof magic)) return FileKind::Unknown;
    if (std::memcmp(magic, "RIFF", 4) == 0) return FileKind::Wav;
    if (std::memcmp(magic, "OggS", 4) == 0) return FileKind::Ogg;
    return FileKind::Unknown;
}

bool LoadDecoded(const char* path, FileKind kind, Sound& s, std::string& error) {
    PcmSound pcm;
    if (kind == FileKind::Wav) {
        std::vector<unsigned char> bytes;
        if (!ReadWholeFile(path, bytes)) {
            error = "cannot read the file";
            return false;
        }
        if (!DecodeWav(bytes, pcm, error)) return false;
    } else if (!DecodeOggFile(path, pcm, error)) {
        return false;
    }
    s.channels = pcm.channels;
    s.rate = pcm.rate;
    s.frames = pcm.Frames();
    s.pcm = std::move(pcm.samples);
    return true;
}

bool LoadStreamed(const char* path, Sound& s, std::string& error) {
    s.stream = std::make_unique<StreamState>();
    if (!s.stream->file.Open(path, error)) return false;
    s.channels = s.stream->file.Channels();
    s.rate = s.stream->file.Rate();
    s.frames = s.stream->file.Frames();
    return true;
}

// Closes a sound taken out of the table. Its decoder is closed here, on the
// calling thread, once any decode in progress has finished.
void CloseSound(const std::shared_ptr<Sound>& sound) {
    if (!sound || !sound->stream) return;
    std::lock_guard decode(sound->stream->decodeLock);
    sound->stream->closed = true;
    sound->stream->file.Close();
}

// After a change of the play path: a device is listening, so decode the first
// frames now rather than let the voice start on silence.
void PrefillIfPlaying(int handle) {
    std::shared_ptr<Sound> sound;
    {
        Mixer& m = GetMixer();
        Lock lock(m.lock);
        if (!m.decodeStreams) return;
        auto it = m.sounds.find(handle);
        if (it == m.sounds.end() || !it->second->stream) return;
        sound = it->second;
    }
    RefillStream(sound);
}

// Picks the buffer for a new start of a memory sound played once: an idle
// one, or else the one started longest ago.
int PickBuffer(const Sound& s) {
    int best = s.current;
    if (!s.voices[best].playing) return best;
    for (int i = 0; i < static_cast<int>(s.voices.size()); ++i) {
        const Voice& v = s.voices[i];
        const Voice& b = s.voices[best];
        if ((!v.playing && b.playing) || (v.playing == b.playing && v.started < b.started)) best = i;
    }
    return best;
}

// Runs fn on the sound of a handle under the mixer lock; -1 for a bad handle.
template <typename Fn>
int WithSound(int handle, Fn fn) {
    Mixer& m = GetMixer();
    Lock lock(m.lock);
    Sound* s = Find(handle);
    return s ? fn(*s) : -1;
}

// Changes where a sound plays from (position or loop settings); a stream then
// decodes again from there.
template <typename Fn>
int ChangePath(int handle, Fn fn) {
    int result = WithSound(handle, [&](Sound& s) {
        if (fn(s) != 0) return -1;
        s.RestartStream();
        return 0;
    });
    if (result == 0) PrefillIfPlaying(handle);
    return result;
}

}  // namespace

void DeleteAllSounds() {
    std::map<int, std::shared_ptr<Sound>> sounds;
    {
        Mixer& m = GetMixer();
        Lock lock(m.lock);
        sounds.swap(m.sounds);
    }
    for (auto& [handle, sound] : sounds) CloseSound(sound);
}

}  // namespace platform::audio

using namespace platform::audio;

int SetSoundDataType(int type) {
    if (type != SOUND_DATA_MEMORY && type != SOUND_DATA_STREAM) return -1;
    Mixer& m = GetMixer();
    Lock lock(m.lock);
    m.dataType = type;
    return 0;
}

int LoadSoundMemBase(const char* path, int bufferCount, int /*unionHandle*/) {
    if (!path) return -1;
    int dataType;
    {
        Mixer& m = GetMixer();
        Lock lock(m.lock);
        dataType = m.dataType;
    }
    auto sound = std::make_shared<Sound>();
    std::string error;
    bool ok = false;
    const uint64_t reported = platform::ReportedErrorCount();
    switch (Sniff(path)) {
        case FileKind::Wav:
            ok = LoadDecoded(path, FileKind::Wav, *sound, error);
            break;
        case FileKind::Ogg:
            ok = dataType == SOUND_DATA_STREAM ? LoadStreamed(path, *sound, error)
                                               : LoadDecoded(path, FileKind::Ogg, *sound, error);
            break;
        case FileKind::Unknown:
            error = "missing, or neither WAV nor Ogg Vorbis";
            break;
    }
    if (!ok) {
        if (platform::ReportedErrorCount() == reported) Report(path, error);  // else the file layer said why
        CloseSound(sound);
        return -1;
    }
    int buffers = sound->stream ? 1 : std::clamp(bufferCount, 1, kMaxPlayBuffers);
    sound->voices.resize(buffers);
    Mixer& m = GetMixer();
    Lock lock(m.lock);
    int handle = m.nextHandle++;
    m.sounds[handle] = std::move(sound);
    return handle;
}

int PlaySound(int sound, int mode, int fromStart) {
    platform::NoteCall(platform::null::CallKind::PlaySound, {double(sound), double(mode), double(fromStart)}, -1);
    if (mode != PLAY_ONCE && mode != PLAY_LOOP) return -1;
    bool looping = mode == PLAY_LOOP;
    int result = WithSound(sound, [&](Sound& s) {
        Mixer& m = GetMixer();
        if (fromStart && !looping && !s.stream) s.current = PickBuffer(s);
        Voice& v = s.voices[s.current];
        if (!fromStart && v.playing && v.looping == looping) return 0;  // already playing so
        if (fromStart) {
            v.pos = 0;
            v.frac = 0;
            v.started = ++m.starts;
        }
        v.looping = looping;
        v.playing = true;
        s.RestartStream();
        return 0;
    });
    if (result == 0) PrefillIfPlaying(sound);
    return result;
}

int StopSound(int sound) {
    platform::NoteCall(platform::null::CallKind::StopSound, {double(sound)}, -1);
    return WithSound(sound, [](Sound& s) {
        for (Voice& v : s.voices) v.playing = false;
        return 0;
    });
}

int IsSoundPlaying(int sound) {
    return WithSound(sound, [](Sound& s) {
        for (const Voice& v : s.voices)
            if (v.playing) return 1;
        return 0;
    });
}

int SetSoundVolume(int sound, int volume) {
    platform::NoteCall(platform::null::CallKind::SetSoundVolume, {double(sound), double(volume)}, -1);
    return WithSound(sound, [&](Sound& s) {
        s.volume = std::clamp(volume, 0, 255);
        s.gain = std::sqrt(s.volume / 255.0f);
        return 0;
    });
}

int64_t GetSoundPositionSamples(int sound) {
    Mixer& m = GetMixer();
    Lock lock(m.lock);
    Sound* s = Find(sound);
    return s ? s->voices[s->current].pos : -1;
}

int SetSoundPositionSamples(int sound, int64_t samples) {
    return ChangePath(sound, [&](Sound& s) {
        if (samples < 0 || samples >= s.frames) return -1;
        Voice& v = s.voices[s.current];
        v.pos = samples;
        v.frac = 0;
        return 0;
    });
}

int SetSoundLoopPoint(int sound, int64_t samples) {
    return ChangePath(sound, [&](Sound& s) {
        if (samples < 0 || samples >= s.frames) return -1;
        s.loopStart = samples;
        return 0;
    });
}

int SetSoundLoopPointMs(int sound, int milliseconds) {
    int64_t samples = -1;
    WithSound(sound, [&](Sound& s) {
        samples = static_cast<int64_t>(milliseconds) * s.rate / 1000;
        return 0;
    });
    return samples < 0 ? -1 : SetSoundLoopPoint(sound, samples);
}

int SetSoundLoopEndPoint(int sound, int64_t samples) {
    return ChangePath(sound, [&](Sound& s) {
        if (samples < 0) return -1;
        s.loopEnd = samples;
        return 0;
    });
}

int DeleteSound(int sound) {
    std::shared_ptr<Sound> taken;
    {
        Mixer& m = GetMixer();
        Lock lock(m.lock);
        auto it = m.sounds.find(sound);
        if (it == m.sounds.end()) return -1;
        taken = std::move(it->second);
        m.sounds.erase(it);
    }
    CloseSound(taken);
    return 0;
}

int GetSoundFrequency(int sound) {
    return WithSound(sound, [](Sound& s) { return s.rate; });
}
