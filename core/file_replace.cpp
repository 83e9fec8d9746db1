#include "core/file_replace.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <limits.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>

#include <zlib.h>

#include "core/standing_lists.h"

namespace fileio {

namespace {

constexpr const char* kTemporaryMark = ".orbalune-tmp-";
constexpr const char* kPairListMark = ".orbalune-pair-";
constexpr size_t kTemporaryLetters = 6;  // mkstemp's
constexpr size_t kMaxProcessDigits = 10;
// Names made one after another when start-ups keep removing each the instant
// it is made: far more than ever happens.
constexpr int kMakeTries = 16;

SaveStepHook g_stepHook = nullptr;

std::mutex g_unreadableLock;
std::set<std::string> g_unreadable;

// "<base><mark><process>" at the start of name; the position after it, or 0.
size_t AfterMaker(const std::string& name, const std::string& base, const char* mark, pid_t* maker) {
    const std::string head = base + mark;
    if (name.compare(0, head.size(), head) != 0) return 0;
    size_t i = head.size();
    long long process = 0;
    while (i < name.size() && i - head.size() < kMaxProcessDigits && std::isdigit(static_cast<unsigned char>(name[i])))
        process = process * 10 + (name[i++] - '0');
    if (i == head.size() || process <= 0 || process > INT_MAX) return 0;
    if (maker) *maker = static_cast<pid_t>(process);
    return i;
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

bool WriteAll(int fd, const void* bytes, size_t size) {
    const auto* data = static_cast<const uint8_t*>(bytes);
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

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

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

bool IsTemporaryOf(const std::string& name, const std::string& base, pid_t* maker) {
    size_t i = AfterMaker(name, base, kTemporaryMark, maker);
    if (i == 0 || i >= name.size() || name[i] != '-' || name.size() != i + 1 + kTemporaryLetters) return false;
    for (++i; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

bool IsPairListOf(const std::string& name, const std::string& base, pid_t* maker) {
    const size_t end = AfterMaker(name, base, kPairListMark, maker);
    return end != 0 && end == name.size();
}

// Whether the maker of a temporary file still runs is told by the file's
// lock, not by the process of its number: the number may be any process's
// after a reboot, and a look at /proc/<pid> tells little more (another
// build of the game, or another program of the same name, looks alike;
// another player's processes may be hidden). A lock dies with its holder and
// says so whoever holds it, a game in this folder or in another whose save
// is a link into this one.
//
// The lock comes just after mkostemp makes the file, and a start may find
// the file unlocked in that instant: it then removes it holding the lock
// itself, so the maker's lock comes once the file is gone, and the maker,
// seeing it gone, makes another. The wait for that lock is no longer than a
// start takes to remove one file.
int MakeTemporaryFile(const std::string& path, std::string* temp) {
    for (int tries = 0; tries < kMakeTries; ++tries) {
        *temp = path + kTemporaryMark + std::to_string(getpid()) + "-XXXXXX";
        const int fd = mkostemp(temp->data(), O_CLOEXEC);
        if (fd < 0) return -1;
        if (!PassSaveStep("lock " + NameOf(path) + " temporary")) {
            unlink(temp->c_str());
            close(fd);
            errno = EIO;
            return -1;
        }
        int locked;
        while ((locked = flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
        }
        // Where the file system takes no locks, the number in the name tells.
        struct stat st {};
        if (locked != 0 || fstat(fd, &st) != 0 || st.st_nlink > 0) return fd;
        close(fd);
    }
    errno = EAGAIN;
    return -1;
}

Temporary LookAtTemporary(const std::string& path, pid_t maker, int* fd) {
    // For writing where the file system's locks need it (NFS), for reading
    // where the folder is read-only.
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    *fd = open(path.c_str(), O_RDWR | kFlags);
    if (*fd < 0 && errno != ENOENT && errno != ELOOP) *fd = open(path.c_str(), O_RDONLY | kFlags);
    struct stat st {};
    if (*fd < 0) {
        if (errno == ENOENT) return Temporary::Gone;
        // Not opened (a link, or a file another player keeps private): only
        // its number can tell.
        return !IsPlainFile(path) ? Temporary::NotAFile : MakerHasEnded(maker) ? Temporary::Left : Temporary::Held;
    }
    Temporary found = Temporary::Left;
    struct stat now {};
    if (fstat(*fd, &st) != 0 || !S_ISREG(st.st_mode))
        found = Temporary::NotAFile;
    else if (flock(*fd, LOCK_EX | LOCK_NB) != 0 && (errno == EWOULDBLOCK || !MakerHasEnded(maker)))
        found = Temporary::Held;
    else if (lstat(path.c_str(), &now) != 0 || now.st_dev != st.st_dev || now.st_ino != st.st_ino)
        found = Temporary::Gone;  // removed, or another file under its name, meanwhile
    if (found != Temporary::Left) {
        close(*fd);
        *fd = -1;
    }
    return found;
}

uint32_t Crc32(const void* data, size_t size, uint32_t previous) {
    uLong crc = previous;
    for (const auto* bytes = static_cast<const Bytef*>(data); size > 0;) {
        const uInt n = size > UINT_MAX ? UINT_MAX : uInt(size);
        crc = crc32(crc, bytes, n);
        bytes += n;
        size -= n;
    }
    return uint32_t(crc);
}

std::string PairListFor(const std::string& path) { return path + kPairListMark + std::to_string(getpid()); }

bool MakerHasEnded(pid_t maker) {
    if (maker == getpid()) return true;
    return kill(maker, 0) != 0 && errno == ESRCH;
}

std::string AbsolutePath(const std::string& path) {
    std::filesystem::path full = path;
    if (path.empty() || path[0] != '/') {
        char cwd[PATH_MAX];
        if (!getcwd(cwd, sizeof cwd)) return path;
        full = std::filesystem::path(cwd) / path;
    }
    std::string normal = full.lexically_normal().string();
    // "folder/." normalises to "folder/": the same folder as "folder".
    if (normal.size() > 1 && normal.back() == '/') normal.pop_back();
    return normal;
}

bool IsPlainFile(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void NoteReadable(const std::string& path, bool readable) {
    std::lock_guard<std::mutex> lock(g_unreadableLock);
    if (readable)
        g_unreadable.erase(AbsolutePath(path));
    else
        g_unreadable.insert(AbsolutePath(path));
}

bool KnownUnreadable(const std::string& path) {
    std::lock_guard<std::mutex> lock(g_unreadableLock);
    return g_unreadable.count(AbsolutePath(path)) != 0;
}

void SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

void SetSaveStepHook(SaveStepHook hook) { g_stepHook = hook; }

bool PassSaveStep(const std::string& point) {
    if (!g_stepHook || g_stepHook(point.c_str())) return true;
    errno = EIO;
    return false;
}

bool PrepareReplacement(const std::string& path, const void* data, size_t size, Replacement* out, std::string* why) {
    out->path = path;
    if (KnownUnreadable(path)) {
        out->hadFile = true;
        *why = "it could not be read when the game started";
        return false;
    }
    // What an earlier save of this file left unfinished goes first, so that
    // nothing of it can ever land over the file written now.
    if (!SettleKeptPairLists(path, why)) {
        out->heldBack = true;
        struct stat st {};
        out->hadFile = stat(path.c_str(), &st) == 0;
        return false;
    }
    // Through a symbolic link to its target: the link is the player's choice
    // of where the file lives. The temporary file goes beside the target, so
    // the rename stays on one file system.
    if (!FollowLinks(path, &out->target)) {
        out->hadFile = true;
        *why = std::strerror(errno);
        return false;
    }
    struct stat old {};
    out->hadFile = stat(out->target.c_str(), &old) == 0;
    if (out->hadFile && !S_ISREG(old.st_mode)) {
        *why = "it is not a regular file";
        return false;
    }
    out->fd = MakeTemporaryFile(out->target, &out->temp);
    if (out->fd < 0) {
        *why = std::strerror(errno);
        return false;
    }
    out->mode = ModeForNewFile(out->hadFile ? &old : nullptr);
    const bool ok = PassSaveStep("write " + NameOf(path) + " temporary") && fchmod(out->fd, out->mode) == 0 &&
                    WriteAll(out->fd, data, size) &&
                    fsync(out->fd) == 0;  // on disk before the name moves: a power loss keeps old or new
    if (!ok) {
        *why = std::strerror(errno);
        DropReplacement(out);
    }
    out->size = size;
    out->crc = Crc32(data, size);
    return ok;
}

bool CommitReplacement(Replacement* r, std::string* why) {
    if (!PassSaveStep("rename " + NameOf(r->path)) || std::rename(r->temp.c_str(), r->target.c_str()) != 0) {
        *why = std::strerror(errno);
        return false;
    }
    close(r->fd);
    r->fd = -1;
    return true;
}

void DropReplacement(Replacement* r) {
    // Removed before the lock goes: no start takes it for a dead game's.
    unlink(r->temp.c_str());
    if (r->fd >= 0) close(r->fd);
    r->fd = -1;
}

}  // namespace fileio
