// Opening the library on the gl backend for the drawing benchmarks, and
// waiting for the device so that a measured frame is a finished one.
#pragma once

#include <cstdlib>
#include <vector>

#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/video.h"
#include "tests/support/pin_libraries.h"

namespace glbench {

// Opens the library on an off-screen context (SDL_VIDEODRIVER=offscreen
// unless set); false without an OpenGL 3.3 context.
inline bool OpenGl() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::ChooseVideoBackend(platform::VideoChoice::Gl);
    if (InitLibrary() != 0) return false;
    testsupport::PinLoadedLibraries();  // the sanitizer build's leak check sees our leaks, not the driver's
    return true;
}

// Reading a pixel back waits until everything sent so far is drawn.
inline void WaitForDevice() {
    std::vector<uint8_t> pixel;
    platform::ReadDrawTargetPixels(DRAW_TARGET_BACK, 0, 0, 1, 1, pixel);
}

inline void Close() {
    if (platform::IsLibraryInitialised()) EndLibrary();
}

}  // namespace glbench
