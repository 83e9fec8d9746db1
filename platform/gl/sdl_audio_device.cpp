#include "platform/gl/sdl_audio_device.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/audio/mixer.h"
#include "platform/system.h"

namespace platform {
namespace {

// Frames per callback: about 21 ms at 48 kHz.
constexpr int kBufferFrames = 1024;

SDL_AudioDeviceID g_device = 0;

// The sound libraries under SDL (ALSA above all) print a screenful of their
// own on a machine with no sound card. While the device is looked for,
// stderr goes to /dev/null unless the developers' debug output is on; the
// outcome is told in one line by the caller.
class QuietStderr {
public:
    QuietStderr() {
        if (platform::DebugOutputEnabled()) return;
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null < 0) return;
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        if (saved_ >= 0) dup2(null, STDERR_FILENO);
        close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

void DebugLine(const std::string& text) { OutputDebugStringA((text + "\n").c_str()); }

void FillBuffer(void*, Uint8* stream, int bytes) {
    int frames = bytes / static_cast<int>(sizeof(float) * audio::kDeviceChannels);
    audio::MixerRender(reinterpret_cast<float*>(stream), frames);
}

}  // namespace

bool OpenSdlAudioDevice() {
    if (g_device != 0) return true;
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        DebugLine(std::string("audio: no sound device (") + SDL_GetError() + ")");
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = audio::kDeviceRate;
    want.format = AUDIO_F32SYS;
    want.channels = audio::kDeviceChannels;
    want.samples = kBufferFrames;
    want.callback = FillBuffer;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants, so the
    // mixer always produces exactly this format.
    g_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (g_device == 0) {
        DebugLine(std::string("audio: cannot open the sound device (") + SDL_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(g_device, 0);
    return true;
}

void CloseSdlAudioDevice() {
    if (g_device == 0) return;
    SDL_CloseAudioDevice(g_device);  // waits for a callback in progress
    g_device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace platform
