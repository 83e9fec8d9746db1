// Hooks between the parts of the platform. Not for the game.
#pragma once

namespace platform {

// Video: which backend InitLibrary opened.
bool IsNullVideo();
bool IsLibraryInitialised();

// Audio: InitLibrary opens the output (a real SDL device, or none, in which
// case the mixer is pumped by the virtual clock); EndLibrary closes it.
bool AudioInit(bool realDevice);
void AudioShutdown();

// Files: InitLibrary sets up the archive cache and installs the stream table.
void FilesInit();
void FilesShutdown();

}  // namespace platform
