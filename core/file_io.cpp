#include "core/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>
#include <limits.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>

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

// The file name alone, without its folder.
std::string NameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A path made absolute against the working directory, so that a file is the
// same file whatever folder the process stands in later.
std::string Absolute(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    char cwd[PATH_MAX];
    if (!getcwd(cwd, sizeof cwd)) return path;
    return std::string(cwd) + "/" + path;
}

// Files that exist but could not be read: they are kept as they are.
std::mutex g_unreadableLock;
std::set<std::string> g_unreadable;

void NoteReadable(const std::string& path, bool readable) {
    std::lock_guard<std::mutex> lock(g_unreadableLock);
    if (readable)
        g_unreadable.erase(Absolute(path));
    else
        g_unreadable.insert(Absolute(path));
}

bool KnownUnreadable(const std::string& path) {
    std::lock_guard<std::mutex> lock(g_unreadableLock);
    return g_unreadable.count(Absolute(path)) != 0;
}

// The file a save to path replaces: path itself, or the end of the chain of
// symbolic links it starts (which need not exist yet). False for a chain
// that loops or cannot be read.
bool FollowLinks(const std::string& path, std::string* target) {
    constexpr int kMaxLinks = 40;  // as the kernel allows
    std::string current = path;
    for (int i = 0; i < kMaxLinks; ++i) {
        struct stat st {};
        if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            *target = current;
            return true;
        }
        char link[PATH_MAX];
        const ssize_t n = readlink(current.c_str(), link, sizeof link - 1);
        if (n <= 0) return false;
        link[n] = '\0';
        if (link[0] == '/')
            current = link;
        else
            current = (current.find('/') == std::string::npos ? std::string() : FolderOf(current) + "/") + link;
    }
    errno = ELOOP;
    return false;
}

// The temporary file of a save to path: path, a dot, then mkstemp's six
// letters and digits.
constexpr const char* kTemporarySuffix = ".XXXXXX";
constexpr size_t kTemporaryLetters = 6;

bool IsTemporaryOf(const std::string& name, const std::string& base) {
    if (name.size() != base.size() + 1 + kTemporaryLetters || name.compare(0, base.size(), base) != 0 ||
        name[base.size()] != '.')
        return false;
    for (size_t i = base.size() + 1; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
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
    auto fail = [&](const char* why) {
        ReportError("save: cannot save %s (the old file is kept): %s", path.c_str(), why);
        return false;
    };
    if (KnownUnreadable(path)) return fail("it could not be read when the game started");
    // Through a symbolic link to its target: the link is the player's choice
    // of where the file lives.
    std::string target;
    if (!FollowLinks(path, &target)) return fail(std::strerror(errno));
    struct stat old {};
    const bool hadFile = stat(target.c_str(), &old) == 0;
    if (hadFile && !S_ISREG(old.st_mode)) return fail("it is not a regular file");

    // A name of its own for every write, beside the file so the rename stays
    // on one file system.
    std::string temp = target + kTemporarySuffix;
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
    if (ok && std::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        unlink(temp.c_str());
        return fail(std::strerror(error));
    }
    // The rename itself reaches the disk with the folder.
    const int folder = open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return true;
}

int RemoveStaleTemporaries(const std::string& path) {
    std::string target;
    if (!FollowLinks(path, &target)) return 0;
    const std::string folder = FolderOf(target);
    const std::string base = NameOf(target);
    DIR* dir = opendir(folder.c_str());
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (!IsTemporaryOf(name, base)) continue;
        // Only plain files: a link or a folder of that name is not ours.
        const std::string full = folder + "/" + name;
        struct stat st {};
        if (lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && unlink(full.c_str()) == 0) ++removed;
    }
    closedir(dir);
    return removed;
}

}  // namespace fileio
