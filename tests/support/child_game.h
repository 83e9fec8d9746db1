// The game started as the program starts it (WinMain on the null backend,
// without its data), in a child process in the working directory, and ended
// by a signal once it has taken the signal over: for what happens between a
// real start-up and a real shut-down. The child's stderr comes back through a
// pipe (no file-size limit of the child cuts it short).
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "core/win_main.h"
#include "platform/video.h"

namespace testsupport {

// Whether the process has a handler of its own for the signal (the game
// installs one when its library opens).
inline bool Catches(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("SigCgt:", 0) != 0) continue;
        const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
        return (mask >> (signal - 1)) & 1;
    }
    return false;
}

// Waits for the child to end; -1 when it has not within the time.
inline int WaitForExit(pid_t pid, std::chrono::seconds limit, int* status) {
    for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
        if (waitpid(pid, status, WNOHANG) == pid) return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

class GameChild {
public:
    // Forks the game; `beforeStart` runs in the child first (limits, a lower
    // user). False when it could not be started.
    bool Start(const std::function<void()>& beforeStart = {}) {
        int fds[2];
        if (pipe(fds) != 0) return false;
        pid_ = fork();
        if (pid_ < 0) return false;
        if (pid_ == 0) {
            close(fds[0]);
            dup2(fds[1], STDERR_FILENO);
            close(fds[1]);
            if (beforeStart) beforeStart();
            platform::ChooseVideoBackend(platform::VideoChoice::Null);
            _exit(WinMain());
        }
        close(fds[1]);
        reader_ = std::thread([this, fd = fds[0]] {
            char buffer[4096];
            for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) log_.append(buffer, size_t(n));
            close(fd);
        });
        return true;
    }

    // Waits until the child catches `signal`, lets it run a little, sends
    // the signal `times` times and waits for the end. The wait status, or -1
    // when the child never took the signal over or did not end (it is killed
    // then).
    int Stop(int signal = SIGTERM, int times = 1) {
        using namespace std::chrono_literals;
        bool ready = false;
        for (auto end = std::chrono::steady_clock::now() + 120s; !ready && std::chrono::steady_clock::now() < end;) {
            ready = Catches(pid_, signal);
            if (!ready) std::this_thread::sleep_for(20ms);
        }
        int status = 0;
        bool ended = false;
        if (ready) {
            std::this_thread::sleep_for(200ms);  // some passes of the loop first
            for (int i = 0; i < times; ++i) kill(pid_, signal);
            ended = WaitForExit(pid_, 120s, &status) == 0;
        }
        if (!ended) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
        if (reader_.joinable()) reader_.join();
        return ended ? status : -1;
    }

    // What the child wrote to stderr (complete once Stop has returned).
    const std::string& Log() const { return log_; }

    ~GameChild() {
        if (reader_.joinable()) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            reader_.join();
        }
    }

private:
    pid_t pid_ = -1;
    std::thread reader_;
    std::string log_;
};

}  // namespace testsupport
