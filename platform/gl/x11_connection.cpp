#include "platform/gl/x11_connection.h"

#include <X11/Xlib.h>

#include "platform/internal.h"

namespace platform::sdl {
namespace {

XIOErrorHandler g_previousHandler = nullptr;
bool g_watching = false;

// Called by Xlib from inside the call that found the connection gone, in the
// middle of whatever the game was doing. Xlib ends the process if a handler
// returns, so this one never does.
int OnConnectionLost(Display*) { EndOnLostDisplay(); }

}  // namespace

void WatchX11Connection() {
    if (g_watching) return;
    g_previousHandler = XSetIOErrorHandler(OnConnectionLost);
    g_watching = true;
}

void StopWatchingX11Connection() {
    if (!g_watching) return;
    XSetIOErrorHandler(g_previousHandler);
    g_previousHandler = nullptr;
    g_watching = false;
}

}  // namespace platform::sdl
