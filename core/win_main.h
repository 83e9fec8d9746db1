// The program: start-up, the main loop, shut-down.
#pragma once

class CGameSystem;

// Runs the game to its end. 0 after a normal end, 1 when another game runs
// in the folder (core/game_folder_lock.h), -1 when the platform cannot be
// started. Reads no command line.
int WinMain();

// Everything before the main loop: the options, the window settings, the
// platform, the archive switches, the game object (stored in g_pGameSystem)
// with its options and player, the text settings, the draw area and the
// font. Null when the platform cannot be started.
CGameSystem* StartGame();

// The first step of start-up, before any file is read: finishes a suspend
// save that a kill cut off once it was decided, and removes the temporary
// files of the game's saves that killed saves left in the working directory
// (only those: see core/file_replace.h). Says in one line what it did.
void TidyUpAfterKilledSaves();

// The archive switches of start-up: a data directory may be replaced by an
// archive of the same name with the extension "dat", read with the build's
// key string.
void UseGameArchives();

// Writes what every way out of the game writes, once a game: the keys of a
// key screen left open, the run of a name entry left open and "score.dat"
// with the launch counted. The display's end makes the same saves (those
// not yet made), perhaps from inside the frame it interrupts or from another
// thread: either, coming while the other's saves or any save of the game's
// is being made, waits until it is finished (core/save_lock.h).
void SaveAtShutDown();

// The saves of SaveAtShutDown (when not yet made), then destroys the game
// object and ends the platform.
void EndGame();

// Registers a TrueType font file, read through the archive layer, for this
// process. False, with nothing registered, when the file is missing, empty or
// cannot be read whole; text then falls back to the platform's own font.
bool RegisterFontFile(const char* path);
