// One open archive: its decoded header and tables block, and where its file
// data comes from (the archive file, read on demand, or a memory image).
//
// An archive is untrusted input. Opening checks the header against the real
// size of the file; every table read afterwards goes through the checked
// accessors below, which refuse a record that would lie outside its table, and
// a file's data range is checked against the file before it is read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "archive/archive_format.h"
#include "archive/archive_key.h"
#include "archive/name_search_form.h"
#include "platform/files.h"

struct ArchiveObject {
    ArchiveHeader header{};  // code page 0 before version 4
    archive::ArchiveCharacterSet characterSet = archive::ArchiveCharacterSet::kDefault;
    StreamHandle readingStream = 0;  // streaming mode: the archive file, open for the object's life
    uint8_t* image = nullptr;        // image mode: the whole archive, decoded in place
    std::unique_ptr<uint8_t[]> ownedImage;   // the image when it is ours
    std::unique_ptr<uint8_t[]> ownedTables;  // streaming mode: the decoded tables block
    const uint8_t* tables = nullptr;
    uint32_t currentDirectory = 0;  // offset of a record in the directory table; the root after opening
    std::string path;
    archive::ArchiveKey key{};
    int32_t imageMode = 0;
    int32_t callerOwned = 0;
    uint32_t imageSize = 0;
    uint64_t fileSize = 0;  // the real size of the archive file or image

    bool InUse() const { return readingStream != 0 || image != nullptr; }
};

namespace archive {

// Streaming mode: only the header and the tables are read now. 0 or -1.
int OpenArchiveStreaming(ArchiveObject* archive, const char* path, const char* keyString);
// Image mode on a caller's buffer, decoded in place; closing restores it. 0 or -1.
int OpenArchiveFromMemory(ArchiveObject* archive, void* image, size_t size, const char* keyString);
// Image mode filled by reading the whole file (reads complete at once here). 0 or -1.
int OpenArchiveImageFromFile(ArchiveObject* archive, const char* path, int asyncFlag, const char* keyString);
int CloseArchive(ArchiveObject* archive);
uint8_t* GetArchiveImage(ArchiveObject* archive);

// Reads size bytes at an absolute position (-1: where the reading stream is)
// and undoes the scrambling. True when every byte was read.
bool ReadArchiveBytes(ArchiveObject* archive, StreamHandle stream, void* buffer, size_t size, int64_t position);

// --- checked table access --------------------------------------------------------
bool ReadArchiveDirectory(const ArchiveObject& archive, uint32_t offset, ArchiveDirectory* out);
// offset is from the start of the file table; before version 2 the record is
// 40 bytes and compressedSize reads as kNotCompressed.
bool ReadArchiveFileHead(const ArchiveObject& archive, uint32_t offset, ArchiveFileHead* out);

struct ArchiveNameView {
    uint16_t length4;
    uint16_t parity;
    const uint8_t* form;  // 4 x length4 bytes
    const char* name;     // NUL-terminated inside the tables block
    size_t nameLength;
};
bool ReadArchiveName(const ArchiveObject& archive, uint32_t nameOffset, ArchiveNameView* out);

bool IsCompressed(const ArchiveObject& archive, const ArchiveFileHead& head);
// The absolute offset and stored length of a file's data, when they lie
// inside the archive.
bool ArchiveDataRange(const ArchiveObject& archive, const ArchiveFileHead& head, uint64_t* offset,
                      uint64_t* length);

}  // namespace archive
