// Hooks between the parts of the platform. Not for the game.
#pragma once

namespace platform {

// Video: which backend InitLibrary opened.
bool IsNullVideo();
bool IsLibraryInitialised();
// The display went away under an open window (the X server ended, or it
// dropped the game's connection): the first time, runs the game's
// display-lost saver, then ends the process with 0 at once, without closing
// the window, the device or the dead connection. Only the process's main
// thread (the game's) saves: called from another thread, it waits for the
// main thread's own call.
[[noreturn]] void EndOnLostDisplay();

// Audio: InitLibrary opens the output (a real SDL device, or none, in which
// case the mixer is pumped by the virtual clock); EndLibrary closes it.
bool AudioInit(bool realDevice);
void AudioShutdown();

// Files: InitLibrary sets up the archive cache and installs the stream table.
void FilesInit();
void FilesShutdown();

}  // namespace platform
