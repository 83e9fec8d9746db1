// Starting an external program beside the game, the way the game asks the
// shell to open one: by its file name, with one argument, without waiting.
#pragma once

// Starts the program `name` from the game folder (the working directory; a
// name with or without the ".exe" ending is looked up there and nowhere
// else, never on PATH) with `argument` as its one argument, passed as an
// argument vector with no shell in between. Does not wait for it: the
// program runs on by itself and is reaped when it ends, so it never stays a
// zombie. Returns the process id, or -1 (with one line of debug output) when
// the program is missing or cannot be started. A program file that is a
// link is started only when the link leads to a file inside the game
// folder: one that leads out of it is refused with one line on stderr.
int StartProgram(const char* name, const char* argument);
