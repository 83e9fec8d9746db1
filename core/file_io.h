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
// ranking that a later run could still read.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes);

// Writes the bytes to a temporary file of a unique name beside path, flushes
// it to disk and renames it over path, so a crash or a power loss leaves the
// old file or the new one whole. A symbolic link is written through: the file
// it leads to is replaced and the link stays. False when anything fails: the
// old file then stays as it was, the temporary file is gone and a line on
// stderr names the file and the reason.
bool WriteFileAtomically(const std::string& path, const void* data, size_t size);

// Removes what saves to path left behind when the process was killed in the
// middle of one: files named exactly as WriteFileAtomically names its
// temporary files for path, beside the file path leads to. Returns how many.
int RemoveStaleTemporaries(const std::string& path);

}  // namespace fileio
