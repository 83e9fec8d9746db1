// Placeholder sound calls until the mixer lands.
#include "platform/internal.h"
#include "platform/sound.h"

// Returns 0 for any type, while each sound call below ignores its arguments and returns -1, the
// 64-bit position getter included; no handle is ever made, and none of them keeps state.
int SetSoundDataType(int) { return 0; }
int LoadSoundMemBase(const char*, int, int) { return -1; }
int PlaySound(int, int, int) { return -1; }
int StopSound(int) { return -1; }
int IsSoundPlaying(int) { return -1; }
int SetSoundVolume(int, int) { return -1; }
int64_t GetSoundPositionSamples(int) { return -1; }
int SetSoundPositionSamples(int, int64_t) { return -1; }
int SetSoundLoopPoint(int, int64_t) { return -1; }
int SetSoundLoopPointMs(int, int) { return -1; }
int SetSoundLoopEndPoint(int, int64_t) { return -1; }
int DeleteSound(int) { return -1; }
int GetSoundFrequency(int) { return -1; }

namespace platform {
// Succeeds for either argument.
bool AudioInit(bool) { return true; }
void AudioShutdown() {}
}  // namespace platform
