// The archive file format: fixed-layout records, all little-endian. Every
// byte of an archive file is stored XORed with a 12-byte key chosen by its
// absolute position (archive_key.h).
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "the archive records are read in place");

namespace archive {

constexpr uint16_t kArchiveMagic = 0x5844;  // "DX"
constexpr uint16_t kMaxArchiveVersion = 4;
constexpr uint32_t kDirectoryAttribute = 0x10;
constexpr uint32_t kNotCompressed = 0xFFFFFFFFu;
constexpr uint32_t kNoParent = 0xFFFFFFFFu;

}  // namespace archive

// Header at file offset 0. Versions 0 to 3 end it before the code page.
struct ArchiveHeader {
    uint16_t magic;
    uint16_t version;
    uint32_t tablesSize;
    uint32_t dataAreaOffset;
    uint32_t tablesOffset;
    uint32_t fileTableOffset;       // from the start of the tables block
    uint32_t directoryTableOffset;  // from the start of the tables block
    uint32_t codePage;              // version 4 only
};
static_assert(sizeof(ArchiveHeader) == 28);

namespace archive {
constexpr uint32_t HeaderSize(uint16_t version) { return version >= 4 ? 28 : 24; }
}  // namespace archive

// The leading fields of a name entry; the search form (4 x length4 bytes) and
// the stored name, NUL-terminated, follow.
struct ArchiveNameEntry {
    uint16_t length4;  // search-form length in 4-byte units
    uint16_t parity;   // sum of the search-form bytes, modulo 65536
};
static_assert(sizeof(ArchiveNameEntry) == 4);

// Windows FILETIME: 100 ns units since 1601-01-01 UTC.
struct ArchiveFileTime {
    uint32_t low, high;
};
static_assert(sizeof(ArchiveFileTime) == 8);

// One per file or directory in the file table: 40 bytes in versions 0 and 1
// (no compressed size), 44 from version 2.
struct ArchiveFileHead {
    uint32_t nameOffset;
    uint32_t attributes;
    ArchiveFileTime creationTime;
    ArchiveFileTime accessTime;  // not read
    ArchiveFileTime lastWriteTime;
    uint32_t dataOffset;  // file: from the data area; directory: its record in the directory table
    uint32_t dataSize;
    uint32_t compressedSize;  // kNotCompressed when stored
};
static_assert(sizeof(ArchiveFileHead) == 44);

struct ArchiveDirectory {
    uint32_t ownFileHead;      // the directory's own entry in the file table (not read)
    uint32_t parentDirectory;  // kNoParent for the root
    uint32_t entryCount;
    uint32_t firstFileHead;    // from the start of the file table
};
static_assert(sizeof(ArchiveDirectory) == 16);

namespace archive {

constexpr uint32_t FileHeadSize(uint16_t version) { return version >= 2 ? 44 : 40; }

constexpr int64_t kFileTimeUnixEpoch = 116444736000000000LL;  // 1970 in FILETIME units
constexpr int64_t kFileTimeUnitsPerSecond = 10000000;

constexpr int64_t UnixFromFileTime(ArchiveFileTime t) {
    int64_t ticks = static_cast<int64_t>((static_cast<uint64_t>(t.high) << 32 | t.low) & INT64_MAX);
    return (ticks - kFileTimeUnixEpoch) / kFileTimeUnitsPerSecond;
}

constexpr ArchiveFileTime FileTimeFromUnix(int64_t seconds) {
    uint64_t ticks = static_cast<uint64_t>(seconds * kFileTimeUnitsPerSecond + kFileTimeUnixEpoch);
    return ArchiveFileTime{static_cast<uint32_t>(ticks), static_cast<uint32_t>(ticks >> 32)};
}

// Little-endian helpers for building and patching archive images.
inline uint32_t LoadU32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline void StoreU32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

}  // namespace archive
