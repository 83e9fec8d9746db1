// The SDL audio device: 48 kHz stereo float, fed by the mixer from SDL's
// audio thread.
#pragma once

namespace platform {

// Opens and starts the default output device. False (with a message) when
// there is none.
bool OpenSdlAudioDevice();
void CloseSdlAudioDevice();

}  // namespace platform
