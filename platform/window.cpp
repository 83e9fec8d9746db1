// Window and lifecycle. Settings made before InitLibrary are remembered and
// applied when the window opens; later changes apply at once.
#include <time.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>

#include "platform/fonts.h"
#include "platform/gfx_internal.h"
#include "platform/gl/sdl_input.h"
#include "platform/image_table.h"
#include "platform/internal.h"
#include "platform/models.h"
#include "platform/system.h"

namespace platform {
namespace {

WindowSettings g_window;
VideoChoice g_choice = VideoChoice::FromEnvironment;
std::unique_ptr<VideoBackend> g_backend;
bool g_nullVideo = false;
bool g_closed = false;

constexpr int kWindowStylePresets = 10;  // SetWindowStyleMode takes 0..10

// SIGTERM, SIGINT and SIGHUP (the terminal the game was started from closed)
// while the library is open: the handler only notes the signal; the next
// message pump ends the loop so the game saves and exits 0. A game started
// with SIGHUP ignored (nohup) keeps it ignored and plays on.
// The handlers replace SDL's (installed when its event system starts) while
// the library is open, so every backend ends the same way. The same signal
// often comes twice at once (timeout(1) sends it to the program and to its
// process group), so only a signal two seconds or more after the first kills
// as usual, for a shut-down that hangs.
constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr time_t kKillAfterSeconds = 2;
volatile std::sig_atomic_t g_stopSignal = 0;
timespec g_firstStop{};
struct sigaction g_previousActions[std::size(kStopSignals)];
// A file-size limit (ulimit -f) would kill the game in the middle of a save
// and leave its temporary file: ignored, the write fails with EFBIG instead,
// and the save says so and cleans up.
struct sigaction g_previousFileSizeAction;
// A write to a connection whose other end is gone (the display's, when the X
// server ends) would kill the game before it saves: ignored, the write fails
// with EPIPE, and the display's end goes the way it should.
struct sigaction g_previousBrokenPipeAction;
bool g_signalsInstalled = false;

void OnStopSignal(int signal) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (g_stopSignal == 0) {
        g_firstStop = now;
        g_stopSignal = signal;
    } else if (now.tv_sec - g_firstStop.tv_sec >= kKillAfterSeconds) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);  // delivered, with its default action, when the handler returns
    }
}

void InstallStopSignals() {
    g_stopSignal = 0;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    for (size_t i = 0; i < std::size(kStopSignals); ++i) {
        sigaction(kStopSignals[i], nullptr, &g_previousActions[i]);
        if (kStopSignals[i] == SIGHUP && g_previousActions[i].sa_handler == SIG_IGN) continue;
        sigaction(kStopSignals[i], &action, nullptr);
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &g_previousFileSizeAction);
    sigaction(SIGPIPE, &ignore, &g_previousBrokenPipeAction);
    g_signalsInstalled = true;
}

void RestoreStopSignals() {
    if (!g_signalsInstalled) return;
    for (size_t i = 0; i < std::size(kStopSignals); ++i)
        sigaction(kStopSignals[i], &g_previousActions[i], nullptr);
    sigaction(SIGXFSZ, &g_previousFileSizeAction, nullptr);
    sigaction(SIGPIPE, &g_previousBrokenPipeAction, nullptr);
    g_signalsInstalled = false;
}

bool WantNullVideo() {
    if (g_choice != VideoChoice::FromEnvironment) return g_choice == VideoChoice::Null;
    const char* env = std::getenv("ORBALUNE_VIDEO");
    if (!env || !*env || std::strcmp(env, "gl") == 0) return false;
    if (std::strcmp(env, "null") == 0) return true;
    std::fprintf(stderr, "video: ORBALUNE_VIDEO=%s is not a backend (gl or null); using gl\n", env);
    return false;
}

void ApplyWindow() {
    if (g_backend) g_backend->ApplyWindowSettings(g_window);
}

}  // namespace

void ChooseVideoBackend(VideoChoice choice) { g_choice = choice; }
bool IsNullVideo() { return g_nullVideo; }
bool IsLibraryInitialised() { return g_backend != nullptr; }
bool StopSignalReceived() { return g_stopSignal != 0; }

}  // namespace platform

using platform::g_backend;
using platform::g_window;

int InitLibrary() {
    if (g_backend) return 0;
    const bool useNull = platform::WantNullVideo();
    auto backend = useNull ? platform::MakeNullBackend() : platform::MakeGlBackend();
    if (!backend->Open(g_window)) return -1;
    g_backend = std::move(backend);
    platform::g_nullVideo = useNull;
    platform::g_closed = false;
    platform::InstallStopSignals();
    // Headless runs live on the virtual clock, so many frames take seconds.
    if (useNull) platform::UseVirtualClock(true);
    platform::g_noteCalls = useNull;

    platform::GraphicsState& g = platform::Gfx();
    g.screenWidth = g_window.width;
    g.screenHeight = g_window.height;
    platform::SetVideo(g_backend.get());
    SetDrawTarget(DRAW_TARGET_BACK);

    platform::FilesInit();
    platform::AudioInit(!useNull);
    if (!useNull) platform::sdl::InputOpen();
    return 0;
}

int EndLibrary() {
    if (!g_backend) return -1;
    platform::RestoreStopSignals();
    if (!platform::g_nullVideo) platform::sdl::InputClose();
    platform::AudioShutdown();
    platform::FilesShutdown();
    platform::DeleteAllModels();  // before the images: models hold image handles
    platform::DeleteAllFonts();
    platform::DeleteAllImages();
    g_backend->Close();
    platform::SetVideo(nullptr);
    g_backend.reset();
    platform::g_noteCalls = false;
    platform::g_nullVideo = false;
    // The next InitLibrary starts from the library's defaults again.
    g_window = platform::WindowSettings{};
    platform::ResetGraphicsState(g_window.width, g_window.height);
    return 0;
}

int ProcessWindowMessages() {
    platform::PollForLostDisplay();
    if (!g_backend || platform::g_closed) return -1;
    if (platform::StopSignalReceived() || !g_backend->PumpMessages(g_window)) {
        platform::g_closed = true;
        return -1;
    }
    return 0;
}

int SetWindowTitle(const char* title) {
    if (!title) return -1;
    g_window.title = title;
    platform::ApplyWindow();
    return 0;
}

// The back buffer's size is fixed once the window is open; the colour depth
// and refresh rate are the desktop's.
int SetScreenMode(int width, int height, int, int) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return -1;
    if (g_backend) return width == g_window.width && height == g_window.height ? 0 : -1;
    g_window.width = width;
    g_window.height = height;
    platform::Gfx().screenWidth = width;
    platform::Gfx().screenHeight = height;
    return 0;
}

int ChangeWindowMode(int windowed) {
    g_window.windowed = windowed != 0;
    platform::ApplyWindow();
    return 0;
}

int GetWindowModeFlag() { return g_window.windowed ? 1 : 0; }

int SetWindowIcon(int resourceNumber) {
    g_window.iconResource = resourceNumber;
    platform::ApplyWindow();
    return 0;
}

int SetRunWhenInactive(int enabled) {
    g_window.runWhenInactive = enabled != 0;
    return 0;
}

int SetWindowStyleMode(int style) {
    if (style < 0 || style > platform::kWindowStylePresets) return -1;
    g_window.style = style;
    return 0;
}

int IsWindowActive() { return g_backend && g_backend->IsActive() ? 1 : 0; }
