// A file inside an archive, read like a loose file. A compressed file is
// decoded whole when it is opened and served from memory (it holds no file
// descriptor); a stored file is read from the archive file on demand through
// a loose stream of its own, so several files of one archive can be read in
// turns.
//
// Reads complete before they return here (the loose streams have no access
// thread), so an asynchronous open behaves as a synchronous one and nothing is
// ever pending.
#pragma once

#include <cstdint>
#include <memory>

#include "archive/archive_object.h"

struct ArchiveStream {
    ArchiveObject* archive = nullptr;
    ArchiveFileHead head{};
    uint64_t dataOffset = 0;                // absolute offset of the file's bytes
    std::unique_ptr<uint8_t[]> decoded;     // the whole file, when it is compressed
    StreamHandle readingStream = 0;         // streaming mode, stored files
    int32_t endFlag = 0;                    // set by a read that starts at the end
    uint32_t position = 0;                  // 0..data size
    int32_t asyncFlag = 0;
};

namespace archive {

int OpenArchiveStream(ArchiveStream* stream, ArchiveObject* archive, const char* pathInside, int asyncFlag);
size_t ReadArchiveStream(ArchiveStream* stream, void* buffer, size_t size);
int SeekArchiveStream(ArchiveStream* stream, int64_t offset, int origin);  // clamped to 0..size
int64_t TellArchiveStream(const ArchiveStream* stream);
int EofArchiveStream(const ArchiveStream* stream);   // -1 when the end flag is set
int CloseArchiveStream(ArchiveStream* stream);
int PollArchiveStream(ArchiveStream* stream);        // 1: nothing pending

}  // namespace archive
