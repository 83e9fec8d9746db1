#include "platform/gl/sdl_audio_device.h"

#include <SDL.h>

#include <string>

#include "platform/audio/mixer.h"
#include "platform/system.h"

namespace platform {
namespace {

// Frames per callback: about 21 ms at 48 kHz.
constexpr int kBufferFrames = 1024;

SDL_AudioDeviceID g_device = 0;

void FillBuffer(void*, Uint8* stream, int bytes) {
    int frames = bytes / static_cast<int>(sizeof(float) * audio::kDeviceChannels);
    audio::MixerRender(reinterpret_cast<float*>(stream), frames);
}

}  // namespace

bool OpenSdlAudioDevice() {
    if (g_device != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        WriteLogString((std::string("audio: no sound device (") + SDL_GetError() + ")").c_str());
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
        WriteLogString((std::string("audio: cannot open the sound device (") + SDL_GetError() + ")").c_str());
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
