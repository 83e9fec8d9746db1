/*
 * Both setters end in one SetSoundVolume call; the integer one widens to float first.
 */
#include "core/sound_volume.h"

#include <algorithm>
#include <cmath>

#include "platform/sound.h"

float PercentToVolume(float percent) {
    float p = std::min(percent, 100.0f);
    float volume = std::pow(2.0f, p / 10.0f * 0.8f);
    return std::min(volume, 255.0f);
}

void SetSoundVolumePercentF(int handle, float percent) {
    // Without this test 0 % would give 2^0 = 1, faintly audible.
    int volume = percent > 0.0f ? static_cast<int>(PercentToVolume(percent)) : 0;
    SetSoundVolume(handle, volume);
}

void SetSoundVolumePercent(int handle, int percent) {
    SetSoundVolumePercentF(handle, static_cast<float>(percent));
}
