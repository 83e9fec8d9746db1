#include "core/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/file_replace.h"
#include "core/save_lock.h"
#include "core/standing_lists.h"
#include "platform/system.h"

namespace fileio {

namespace {

thread_local WriteRefusal t_lastRefusal = WriteRefusal::None;

void ReportFailedSave(const std::string& path, bool hadFile, const std::string& why) {
    ReportError("save: cannot save %s (%s): %s", path.c_str(),
                hadFile ? "the old file is kept" : "there is no old file to keep", why.c_str());
}

}  // namespace

WriteRefusal LastWriteRefusal() { return t_lastRefusal; }

void NoteWriteRefusal(WriteRefusal refusal) { t_lastRefusal = refusal; }

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes) {
    out.clear();
    // Without blocking: a named pipe in place of a save file must not hold up
    // start-up. A save cut off before its new copy of this file was put in
    // place (start-up could not finish it yet) is read as it will stand, so
    // that a write made from what is read never undoes it.
    const int fd = open(CurrentCopyOf(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno != ENOENT) {
            ReportError("file: cannot read %s: %s; it is kept as it is and not written over", path.c_str(),
                        std::strerror(errno));
            NoteReadable(path, false);
        }
        return false;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ReportError("file: %s is not a regular file; it is not read", path.c_str());
        close(fd);
        return false;
    }
    out.resize(maxBytes);
    size_t got = 0;
    int error = 0;
    while (got < maxBytes) {
        const ssize_t n = read(fd, out.data() + got, maxBytes - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = errno;
        if (n <= 0) break;
        got += size_t(n);
    }
    close(fd);
    if (error != 0) {
        out.clear();
        ReportError("file: cannot read %s: %s; it is kept as it is and not written over", path.c_str(),
                    std::strerror(error));
        NoteReadable(path, false);
        return false;
    }
    out.resize(got);
    NoteReadable(path, true);
    return true;
}

bool WriteFileAtomically(const std::string& path, const void* data, size_t size) {
    const SavesHeld saving;
    Replacement r;
    std::string why;
    if (!PrepareReplacement(path, data, size, &r, &why)) {
        NoteWriteRefusal(r.heldBack ? WriteRefusal::CutOffSave : WriteRefusal::Disk);
        ReportFailedSave(path, r.hadFile, why);
        return false;
    }
    if (!CommitReplacement(&r, &why)) {
        DropReplacement(&r);
        NoteWriteRefusal(WriteRefusal::Disk);
        ReportFailedSave(path, r.hadFile, why);
        return false;
    }
    NoteWriteRefusal(WriteRefusal::None);
    SyncFolder(FolderOf(r.target));  // the rename itself reaches the disk with the folder
    return true;
}

}  // namespace fileio
