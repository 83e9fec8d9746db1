// Small helpers for the files the game writes in the working directory
// (options, key configuration, ranking, suspend save, ranking text). They go
// straight to the C runtime, never through the archive layer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fileio {

// Reads at most maxBytes of the file. False when it cannot be opened or is not
// a regular file (a line on stderr says so, except for a missing file); a file
// shorter than maxBytes gives what is there. Never blocks on a pipe.
// A file that exists but cannot be read (permission denied, a read error) is
// never written over by WriteFileAtomically afterwards: it may hold a player's
// ranking that a later run could still read. A file that a cut-off save this
// process keeps has yet to replace reads as that save's new copy.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes);

// Writes the bytes to a temporary file of the game's own name beside the
// file path leads to, flushes it to disk and renames it over that file, so a
// crash or a power loss leaves the old file or the new one whole. A symbolic
// link is written through: the file it leads to is replaced and the link
// stays. A save of this file together with another that was cut off earlier
// in this run is settled first. False when anything fails: the old file then
// stays as it was, the temporary file is gone and a line on stderr names the
// file and the reason.
bool WriteFileAtomically(const std::string& path, const void* data, size_t size);

// Why the last WriteFileAtomically or WriteFilesTogether of this thread
// returned false: the disk refused it (full, read-only, a rename or a read
// that failed), or a save cut off earlier must be settled before the file
// may be written. None after a write that worked. A scene that told the
// player a file is saved reads it to say why it is not.
enum class WriteRefusal { None, Disk, CutOffSave };
WriteRefusal LastWriteRefusal();

struct FileToWrite {
    std::string path;  // a file of the folder the game writes in
    const void* data;
    size_t size;
};

// Writes files that must change together (the suspend save and the ranking
// that pairs with it): whatever instant the process is killed at, the next
// start finds every old file or every new one, never a mix. False, with one
// line on stderr, when they cannot be written: each then stays as it was.
// True once the new files are the save: when the disk fails half-way through
// the renames (a line says so) the save is finished before one of its files
// is written again, or at the next start.
bool WriteFilesTogether(const std::vector<FileToWrite>& files);

// At start-up, for the save files named in folder: finishes a save of files
// written together that was cut off after its new files were complete (or
// undoes it, whole, where it cannot be put in place whole), and removes the
// game's own temporary files that cut-off saves left: those whose maker has
// ended, told by their lock whatever number they carry (a running game's
// stays, even one of a game in another folder whose save is a link into this
// one). A file the game did not make (any other name, a link, a folder) is
// left alone; a pair list another program holds, one the game may not read,
// and one whose copies cannot be told about for now stand, with a line, and
// so does every temporary file such a list may name: no file such a list may
// name is written until the game ends (core/standing_lists.h). Nothing
// outside folder is touched. Says in one line on stderr what it removed and
// finished, and what it could not remove (a folder it may not write), when
// it did; each list left standing or undone has a line of its own. Returns
// how many files it removed (core/start_up_tidy.cpp).
int TidyUpAfterCutOffSaves(const std::string& folder, const std::vector<std::string>& saveNames);

}  // namespace fileio
