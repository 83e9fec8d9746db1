// Hooks of the video layer for tests, benchmarks and tools (not for the game):
// choosing a backend, reading pixels back and the batch counters.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/video_backend.h"

namespace platform {

enum class VideoChoice {
    FromEnvironment,  // ORBALUNE_VIDEO=null picks null, anything else gl (the default)
    Gl,
    Null,
};
// Takes effect at the next InitLibrary.
void ChooseVideoBackend(VideoChoice choice);

// Whether the gl backend asks for a depth buffer in the window's format (it
// does unless told otherwise). Without one the window is made as on a display
// that offers none: 3D frames are drawn off-screen. Takes effect at the next
// InitLibrary.
void WantWindowDepth(bool want);

// Reads a rectangle of the back buffer (DRAW_TARGET_BACK) or of an off-screen
// image as RGBA, row 0 at the top. False on the null backend, for a bad
// target or a rectangle outside it. Pending drawing is finished first.
bool ReadDrawTargetPixels(int target, int x, int y, int w, int h, std::vector<uint8_t>& rgba);

// Writes the back buffer (or an off-screen image) to a PNG file; false when
// the pixels cannot be read or the file cannot be written.
bool SaveDrawTargetPng(int target, const char* path);

VideoStats GetVideoStats();
void ResetVideoStats();

}  // namespace platform
