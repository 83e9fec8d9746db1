// Sound handles: effects decoded into memory, music streamed from its file.
// One mixer plays every voice; positions are in the sound's own sample rate.
#pragma once

#include <cstdint>

enum SoundDataType : int {
    SOUND_DATA_MEMORY = 0,     // decoded into memory when loaded
    SOUND_DATA_STREAM = 2,     // streamed from the file while playing (Ogg)
};

enum PlayMode : int {
    PLAY_ONCE = 1,             // in the background, once
    PLAY_LOOP = 3,             // in the background, looping
};

int SetSoundDataType(int type);
int LoadSoundMemBase(const char* path, int bufferCount, int unionHandle = -1);
int PlaySound(int sound, int mode, int fromStart = 1);
int StopSound(int sound);                  // keeps the position
int IsSoundPlaying(int sound);             // 1 playing, 0 not, -1 bad handle
int SetSoundVolume(int sound, int volume); // 0..255
int64_t GetSoundPositionSamples(int sound);
int SetSoundPositionSamples(int sound, int64_t samples);
int SetSoundLoopPoint(int sound, int64_t samples);
int SetSoundLoopPointMs(int sound, int milliseconds);
int SetSoundLoopEndPoint(int sound, int64_t samples);
int DeleteSound(int sound);
int GetSoundFrequency(int sound);          // the sound's own sample rate
