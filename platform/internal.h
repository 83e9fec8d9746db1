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
// ProcessWindowMessages, and waits while that thread still moves (it polls,
// or it runs on the processor: a long load, a slow frame). Once the game's
// thread has not moved for two seconds (it may be waiting on the caller, or
// on a display lock the caller holds), the caller does it itself. Only one
// thread ever runs the saver; a call on another thread meanwhile waits for
// that one to end the process.
[[noreturn]] void EndOnLostDisplay();
// The game's poll (ProcessWindowMessages): counts it as the game's thread
// moving, and ends the process as above when another thread has found the
// display gone.
void PollForLostDisplay();

// Audio: InitLibrary opens the output (a real SDL device, or none, in which
// case the mixer is pumped by the virtual clock); EndLibrary closes it.
bool AudioInit(bool realDevice);
void AudioShutdown();

// Files: InitLibrary sets up the archive cache and installs the stream table.
void FilesInit();
void FilesShutdown();

}  // namespace platform
