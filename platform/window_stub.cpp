// Placeholder lifecycle until the window and backends land.
#include "platform/internal.h"
#include "platform/system.h"

namespace {
// This flag is the only thing IsLibraryInitialised reports.
bool g_initialised = false;
}

// Has no guard against a second call, so calling it again repeats both inits. It starts audio with
// false and always succeeds.
int InitLibrary() {
    platform::FilesInit();
    platform::AudioInit(false);
    g_initialised = true;
    return 0;
}
int EndLibrary() {
    platform::AudioShutdown();
    platform::FilesShutdown();
    g_initialised = false;
    return 0;
}
int ProcessWindowMessages() { return 0; }
int SetWindowTitle(const char*) { return 0; }
int SetScreenMode(int, int, int, int) { return 0; }
int ChangeWindowMode(int) { return 0; }
int SetWindowIcon(int) { return 0; }
int SetRunWhenInactive(int) { return 0; }
// Keeps the same 0..10 range check as window.cpp, so an out-of-range style still returns -1.
int SetWindowStyleMode(int style) { return style >= 0 && style <= 10 ? 0 : -1; }
int IsWindowActive() { return 1; }

namespace platform {
// Always reports null video, because no window ever opens.
bool IsNullVideo() { return true; }
bool IsLibraryInitialised() { return g_initialised; }
}  // namespace platform
