// Sound handles: effects decoded into memory, music streamed from its file.
// One mixer plays every voice; positions are in the sound's own sample rate.
// Handles are positive and never handed out twice; every call returns -1 on a
// handle that is not (or no longer) a sound. WAV (PCM, 8 or 16 bits, mono or
// stereo) and Ogg Vorbis load; a damaged or cut file gives -1.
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

int SetSoundDataType(int type);            // for later loads; -1 for other values
// bufferCount (1..10): how often a memory sound may overlap itself.
// unionHandle is not used.
int LoadSoundMemBase(const char* path, int bufferCount, int unionHandle = -1);
int PlaySound(int sound, int mode, int fromStart = 1);  // fromStart 0 resumes
int StopSound(int sound);                  // keeps the position
int IsSoundPlaying(int sound);             // 1 playing, 0 not, -1 bad handle
int SetSoundVolume(int sound, int volume); // 0..255, linear in power: gain sqrt(volume / 255)
int64_t GetSoundPositionSamples(int sound);
int SetSoundPositionSamples(int sound, int64_t samples);
int SetSoundLoopPoint(int sound, int64_t samples);
int SetSoundLoopPointMs(int sound, int milliseconds);
int SetSoundLoopEndPoint(int sound, int64_t samples);  // 0: the end of the sound
int DeleteSound(int sound);
int GetSoundFrequency(int sound);          // the sound's own sample rate
