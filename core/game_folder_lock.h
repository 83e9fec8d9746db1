// One game per folder. The saves of a folder pair up only while one game
// writes them: a second game that read them at its start would write its
// older picture of them over the first's at its close. So a game takes a
// lock for the folder it runs in before it reads any file of the player's,
// and holds it for its whole run. The lock is the folder itself, or, where
// the file system cannot lock a folder, a small empty file "orbalune.lock"
// in it; it dies with its process (a kill or a power cut leaves nothing to
// clean). Where the file system takes no locks at all, games are not kept
// apart ("orbalune.lock" is made there all the same, and keeps nobody out).
#pragma once

// Takes the working folder's lock for this process's whole run (once taken,
// it is kept). False when another game holds it: a line on stderr then says
// so, and nothing of the folder has been read, written or removed.
bool LockGameFolder();
