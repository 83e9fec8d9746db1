#include "platform/process.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

// The program as named, then with the ".exe" ending added or taken off, in
// the working directory only. A name with a directory in it is refused: the
// game starts nothing outside its folder.
std::string FindInGameFolder(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") return {};
    std::string other = EndsWith(name, kWindowsEnding) ? name.substr(0, name.size() - (sizeof kWindowsEnding - 1))
                                                       : name + kWindowsEnding;
    for (const std::string& candidate : {name, other}) {
        if (candidate.empty()) continue;
        std::string path = "./" + candidate;
        if (IsRunnableFile(path)) return path;
    }
    return {};
}

void DebugLine(const char* what, const char* name) {
    char line[300];
    std::snprintf(line, sizeof line, "StartProgram: %s \"%s\"\n", what, name);
    OutputDebugStringA(line);
}

}  // namespace

int StartProgram(const char* name, const char* argument) {
    const std::string path = FindInGameFolder(name ? name : "");
    if (path.empty()) {
        DebugLine("no such program in the game folder:", name ? name : "");
        return -1;
    }
    std::string arg = argument ? argument : "";
    char* argv[] = {const_cast<char*>(path.c_str()), arg.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) != 0) {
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
