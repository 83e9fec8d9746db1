// Hooks between the parts of the platform. Not for the game.
#pragma once

namespace platform {

// Video: which backend InitLibrary opened.
bool IsNullVideo();
bool IsLibraryInitialised();
// The display went away under an open window (the X server ended, or it
// dropped the game's connection): runs the game's display-lost saver, then
// ends the process with 0, without closing the window, the device or the
// dead connection. On the process's main thread (the game's) at once.
// Called from another thread, it asks the game's thread to do it at its next
// ProcessWindowMessages, and does it itself when the process has not ended
// within two seconds (the game's thread may be waiting on the caller). Only
// one thread ever runs the saver; a call on another thread meanwhile waits
// for that one to end the process.
[[noreturn]] void EndOnLostDisplay();

// Audio: InitLibrary opens the output (a real SDL device, or none, in which
// case the mixer is pumped by the virtual clock); EndLibrary closes it.
bool AudioInit(bool realDevice);
void AudioShutdown();

// Files: InitLibrary sets up the archive cache and installs the stream table.
void FilesInit();
void FilesShutdown();

}  // namespace platform
