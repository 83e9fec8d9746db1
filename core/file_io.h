// Small helpers for the files the game writes in the working directory
// (options, key configuration, ranking, suspend save, ranking text). They go
// straight to the C runtime, never through the archive layer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fileio {

// Reads at most maxBytes of the file. False when it cannot be opened; a file
// shorter than maxBytes gives what is there.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes);

// Writes the bytes to a temporary file beside path and renames it over path,
// so a crash mid-write leaves the old file whole. False when anything fails
// (the old file then stays as it was).
bool WriteFileAtomically(const std::string& path, const void* data, size_t size);

}  // namespace fileio
