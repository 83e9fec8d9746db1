#include "core/game_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/system.h"

namespace {

constexpr const char* kLockFile = "orbalune.lock";

int g_lockFd = -1;
pid_t g_lockOwner = 0;

enum class Lock { Taken, Busy, Refused };

// Locks fd without waiting; closes it unless taken.
Lock TryLock(int fd) {
    if (fd < 0) return Lock::Refused;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        g_lockFd = fd;
        g_lockOwner = getpid();
        return Lock::Taken;
    }
    const bool busy = errno == EWOULDBLOCK;
    close(fd);
    return busy ? Lock::Busy : Lock::Refused;
}

// The lock file: opened for writing where the file system's locks need it
// (NFS), for reading where this player may not write it (another player's).
int OpenLockFile() {
    constexpr int kFlags = O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK;
    const int fd = open(kLockFile, O_RDWR | kFlags, 0666);
    return fd >= 0 ? fd : open(kLockFile, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK);
}

}  // namespace

bool LockGameFolder() {
    if (g_lockFd >= 0 && g_lockOwner == getpid()) return true;
    // Handed down through a fork: the parent's lock, not ours. Only closed
    // (an unlock would let go of the parent's too).
    if (g_lockFd >= 0) close(g_lockFd);
    g_lockFd = -1;
    Lock lock = TryLock(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (lock == Lock::Refused) lock = TryLock(OpenLockFile());
    if (lock != Lock::Busy) return true;
    ReportError("orbalune: another game is running in this folder; close it first");
    return false;
}
