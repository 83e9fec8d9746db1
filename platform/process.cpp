#include "platform/process.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <limits.h>
#include <signal.h>
#include <stdlib.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/system.h"

extern char** environ;

namespace {

constexpr char kWindowsEnding[] = ".exe";

bool EndsWith(const std::string& text, const std::string& ending) {
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

bool IsRunnableFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Where path leads, every link followed, when that lies in the game folder
// or below it. False when it lies elsewhere (a link out of the folder) or
// cannot be resolved.
bool ResolveInsideGameFolder(const std::string& path, std::string* file) {
    char folder[PATH_MAX], resolved[PATH_MAX];
    if (!realpath(".", folder) || !realpath(path.c_str(), resolved)) return false;
    std::string prefix = folder;
    if (prefix != "/") prefix += '/';
    if (std::string(resolved).rfind(prefix, 0) != 0) {
        ReportError("program: %s leads out of the game folder, to %s; it is not started", path.c_str(), resolved);
        return false;
    }
    *file = resolved;
    return true;
}

// The program as named, then with the ".exe" ending added or taken off, in
// the working directory only: *shown takes its path there, *file the file
// it leads to. A name with a directory in it, or a link that leads out of
// the folder, is refused: the game starts nothing outside its folder.
bool FindInGameFolder(const std::string& name, std::string* shown, std::string* file) {
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") return false;
    std::string other = EndsWith(name, kWindowsEnding) ? name.substr(0, name.size() - (sizeof kWindowsEnding - 1))
                                                       : name + kWindowsEnding;
    for (const std::string& candidate : {name, other}) {
        if (candidate.empty()) continue;
        *shown = "./" + candidate;
        if (IsRunnableFile(*shown)) return ResolveInsideGameFolder(*shown, file);
    }
    return false;
}

void DebugLine(const char* what, const char* name) {
    char line[300];
    std::snprintf(line, sizeof line, "StartProgram: %s \"%s\"\n", what, name);
    OutputDebugStringA(line);
}

}  // namespace

int StartProgram(const char* name, const char* argument) {
    // The resolved file is what runs: a link changed in the meantime does
    // not lead elsewhere.
    std::string shown, path;
    if (!FindInGameFolder(name ? name : "", &shown, &path)) {
        DebugLine("no such program in the game folder:", name ? name : "");
        return -1;
    }
    std::string arg = argument ? argument : "";
    char* argv[] = {shown.data(), arg.data(), nullptr};
    // The game ignores broken pipes and the file-size limit's signal while it
    // runs (a write to its lost display's connection, or past the limit, must
    // fail, not kill it); the program starts with the usual defaults.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGXFSZ);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, path.c_str(), nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    if (failed != 0) {
        DebugLine("cannot start", path.c_str());
        return -1;
    }
    // Nobody waits for the program; this thread collects its exit status so
    // that it does not linger as a zombie.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return static_cast<int>(pid);
}
