#include "platform/gl/x11_connection.h"

#include <X11/Xlib.h>

#include "platform/internal.h"

namespace platform::sdl {
namespace {

XIOErrorHandler g_previousHandler = nullptr;
bool g_watching = false;

// Called by Xlib from inside the call that found the connection gone, on
// whichever thread made it: the game's, in the middle of whatever it was
// doing, or another that speaks to the display (Mesa's GL worker, with
// mesa_glthread), which may hold the display's lock while it is in here. Xlib
// ends the process if a handler returns, so this one never does.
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
