#include "core/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/system.h"

namespace fileio {

namespace {

// Writes all of the bytes, going on after a short write or a signal.
bool WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

// The folder a path's file lives in, for the temporary file and its flush.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The new file gets the old one's permissions, or those a plain fopen would
// have given it (mkstemp makes it private to the owner).
mode_t ModeForNewFile(const struct stat* old) {
    if (old) return old->st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes) {
    out.clear();
    // Without blocking: a named pipe in place of a save file must not hold up
    // start-up.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno != ENOENT) ReportError("file: cannot read %s: %s", path.c_str(), std::strerror(errno));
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
    while (got < maxBytes) {
        const ssize_t n = read(fd, out.data() + got, maxBytes - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += size_t(n);
    }
    out.resize(got);
    close(fd);
    return true;
}

bool WriteFileAtomically(const std::string& path, const void* data, size_t size) {
    auto fail = [&](const char* why) {
        ReportError("save: cannot save %s (the old file is kept): %s", path.c_str(), why);
        return false;
    };
    struct stat old {};
    const bool hadFile = stat(path.c_str(), &old) == 0;
    if (hadFile && !S_ISREG(old.st_mode)) return fail("it is not a regular file");

    // A name of its own for every write, beside the file so the rename stays
    // on one file system.
    std::string temp = path + ".XXXXXX";
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return fail(std::strerror(errno));

    bool ok = fchmod(fd, ModeForNewFile(hadFile ? &old : nullptr)) == 0 &&
              WriteAll(fd, static_cast<const uint8_t*>(data), size) &&
              fsync(fd) == 0;  // on disk before the name moves: a power loss keeps old or new
    int error = ok ? 0 : errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        unlink(temp.c_str());
        return fail(std::strerror(error));
    }
    // The rename itself reaches the disk with the folder.
    const int folder = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return true;
}

}  // namespace fileio
