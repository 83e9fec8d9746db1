// Building archives: the packer's core, shared with the tests and benchmarks
// so that every fixture is made by the same code that users pack data with.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "archive/archive_format.h"
#include "archive/archive_key.h"

namespace archive {

struct ArchiveWriterEntry {
    std::string name;  // bytes as stored; no '/' or '\' outside two-byte characters
    bool isDirectory = false;
    std::vector<uint8_t> data;
    ArchiveFileTime creationTime{};
    ArchiveFileTime lastWriteTime{};
    std::vector<ArchiveWriterEntry> children;
};

enum class Compression { kWhenSmaller, kAlways, kNever };

struct ArchiveWriteOptions {
    uint16_t version = 4;     // 0 to 4; before 2 nothing is compressed
    uint32_t codePage = 932;  // written from version 4 on; decides the lead bytes of names
    std::optional<std::string> keyString;  // none: the fixed fill byte
    bool alternativeKey = false;           // scramble with the alternative key instead
    Compression compression = Compression::kWhenSmaller;
};

ArchiveKey WriterKey(const ArchiveWriteOptions& options);

// The archive as stored, scrambled with the key of the options. False (with a
// reason) for a name that cannot be stored or an archive past 4 GiB.
bool WriteArchive(const ArchiveWriterEntry& root, const ArchiveWriteOptions& options, std::vector<uint8_t>* out,
                  std::string* error);
// The same bytes before scrambling.
bool BuildArchiveImage(const ArchiveWriterEntry& root, const ArchiveWriteOptions& options,
                       std::vector<uint8_t>* out, std::string* error);

// Reads a directory of the file system into an entry tree (names sorted,
// last-write times from the files; only regular files and directories).
bool ReadDirectoryTree(const std::string& path, ArchiveWriterEntry* root, std::string* error);

}  // namespace archive
