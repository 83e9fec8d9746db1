// Window and lifecycle, time, random numbers, the date, debugger output and
// font registration.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

// --- window and lifecycle -------------------------------------------------
// Settings made before InitLibrary are remembered and applied when it opens
// the window. The video backend is chosen by ORBALUNE_VIDEO ("null" or "gl").
int InitLibrary();             // 0, or -1 when no window/backend could be opened
int EndLibrary();
int ProcessWindowMessages();   // 0 while running, non-zero once the window is closed
int SetWindowTitle(const char* title);
int SetScreenMode(int width, int height, int colorBits, int refreshRate);
int ChangeWindowMode(int windowed);  // 1 window, 0 full screen (picture scaled, letterboxed)
int GetWindowModeFlag();             // what ChangeWindowMode last asked: 1 window, 0 full screen
int SetWindowIcon(int resourceNumber);
int SetLogOutputEnabled(int enabled);
int SetRunWhenInactive(int enabled);
int SetWindowStyleMode(int style);   // presets 0..10; anything else -1, nothing changes
int IsWindowActive();                // 1 while the window has focus

// --- time -----------------------------------------------------------------
int GetNowMilliseconds();            // milliseconds since the clock started
int Sleep(int milliseconds);
int WaitMilliseconds(int milliseconds);

// --- random numbers -------------------------------------------------------
int GetRandom(int max);              // uniform in 0..max inclusive (0 for max <= 0)
void SeedRandom(uint32_t seed);

// --- date -------------------------------------------------------------------
struct DateTime {
    int year, month, day, hour, minute, second;
};
int GetLocalDateTime(DateTime* out);

// --- operating system -------------------------------------------------------
void OutputDebugStringA(const char* text);  // debugger output: stderr with ORBALUNE_DEBUG=1
int WriteLogString(const char* text);       // the platform log (stderr while enabled)
// One line on stderr, always: for what loses a player's data or refuses a
// file (a save that failed, a damaged archive, a refused picture or sound).
// printf-style; the newline is added.
void ReportError(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Registers font bytes for this process; the bytes are copied. Returns a
// non-zero token, or 0 when data is null or size is 0.
void* AddFontMemResourceEx(const void* data, uint32_t size, void* reserved, uint32_t* fontCount);

namespace platform {

// SIGTERM, SIGINT and SIGHUP end the main loop the way a window close does:
// while the library is open they only set a flag that ProcessWindowMessages
// reports (SIGHUP only when the game was not started with it ignored).
bool StopSignalReceived();

// What the game writes when the display goes away under it (the X server
// ended, or dropped the window's connection): the saves of a normal close,
// from the game's state as it stands. Called once: on the game's thread from
// inside the display library's call that found the connection gone, perhaps
// in the middle of a frame, or at its next ProcessWindowMessages; or, once
// the game's thread has stopped (for two seconds it has neither polled nor
// worked on the processor: it is stuck), on the thread that found it gone. It may write files
// but must call nothing of the video, input or sound. The process then exits
// 0 at once. Null: nothing is written.
void SetDisplayLostSaver(void (*save)());

// How many refusals ReportError has said on this thread (now, or once before
// for the same cause): a loader whose file layer has already said why a file
// was refused does not say it again.
uint64_t ReportedErrorCount();
// Counts a refusal whose cause has been said before (a damaged archive named
// once for all its files) without writing another line.
void NoteErrorAlreadyReported();

// True while the environment variable ORBALUNE_DEBUG is "1": the developers'
// debug lines (OutputDebugStringA, the sound library's own messages) then
// reach stderr.
bool DebugOutputEnabled();

// All time goes through one clock. The real one reads the monotonic clock;
// the virtual one only moves when somebody sleeps or advances it, so headless
// runs are fast and repeatable.
void UseVirtualClock(bool on);
bool IsVirtualClock();
int64_t NowMicroseconds();
void SleepMicroseconds(int64_t us);
void AdvanceVirtualClock(int64_t us);   // no-op on the real clock
// Called with the elapsed microseconds whenever virtual time moves on (the
// mixer uses it to keep sound in step in headless runs). Returns an id.
int AddVirtualClockListener(std::function<void(int64_t)> listener);
void RemoveVirtualClockListener(int id);

// Fixes the date GetLocalDateTime reports (tests); null returns to the real date.
void SetFixedDateTime(const DateTime* fixed);

// Font bytes registered through AddFontMemResourceEx, newest last.
struct RegisteredFont {
    const unsigned char* data;
    size_t size;
};
size_t RegisteredFontCount();
RegisteredFont GetRegisteredFont(size_t index);
void ClearRegisteredFonts();

}  // namespace platform
