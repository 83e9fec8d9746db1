// The one volume curve of the sound tables: percents become platform volumes
// (0..255) on a power-of-two curve, so that half the percent is far quieter
// than half the loudness.
#pragma once

// 2^(p × 0.08) for p clamped to at most 100, clamped to 255. 100 % gives 255,
// 50 % gives 16, 25 % gives 4. The caller truncates.
float PercentToVolume(float percent);

// Sets one sound's volume from a percent; 0 or less is silence.
void SetSoundVolumePercent(int handle, int percent);
// The same for a percent computed in floating point (the track loaders).
void SetSoundVolumePercentF(int handle, float percent);
