// The end of the X connection under SDL's x11 driver. Xlib's own answer to a
// lost connection (the X server ended, or it dropped the game's client) is
// exit(1) from inside the call that found out, after which the exit handlers
// tear SDL down on the dead connection and spin for ever. While the gl
// backend runs on X11, a lost connection ends the game as a lost display
// should instead (platform::EndOnLostDisplay): the saves, then out, whichever
// thread meets it first.
#pragma once

namespace platform::sdl {

// Before SDL's video starts: takes Xlib's I/O-error handler over, so the
// connection SDL is about to make is watched from its first request. On
// SDL's other drivers nothing in the process speaks X, and it never fires.
void WatchX11Connection();
// Once SDL's video is down: gives Xlib its previous handler back.
void StopWatchingX11Connection();

}  // namespace platform::sdl
