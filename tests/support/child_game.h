// The game started as the program starts it (WinMain on the null backend,
// or on gl when asked, without its data), in a child process in the working
// directory, and ended by a signal once it has taken the signal over: for
// what happens between a real start-up and a real shut-down. The child's stderr comes back through a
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

// Whether the signal's bit is set in a signal mask line of the process's
// status ("SigCgt:" caught, "SigIgn:" ignored).
inline bool SignalBit(pid_t pid, const std::string& field, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) != 0) continue;
        const unsigned long long mask = std::stoull(line.substr(field.size()), nullptr, 16);
        return (mask >> (signal - 1)) & 1;
    }
    return false;
}

// Whether the process has a handler of its own for the signal (the game
// installs one when its library opens).
inline bool Catches(pid_t pid, int signal) { return SignalBit(pid, "SigCgt:", signal); }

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
    explicit GameChild(platform::VideoChoice video = platform::VideoChoice::Null) : video_(video) {}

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
            platform::ChooseVideoBackend(video_);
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

    // Waits until the child catches `signal` (false when it never does, or
    // has ended), then lets it run a little (by default, some passes of the
    // loop).
    bool WaitUntilCatching(int signal, std::chrono::milliseconds settle = std::chrono::milliseconds(200)) {
        using namespace std::chrono_literals;
        for (auto end = std::chrono::steady_clock::now() + 120s; std::chrono::steady_clock::now() < end;) {
            if (Catches(pid_, signal)) {
                std::this_thread::sleep_for(settle);
                return true;
            }
            if (waitpid(pid_, &earlyStatus_, WNOHANG) == pid_) {
                ended_ = true;
                return false;
            }
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

    bool Ignores(int signal) const { return SignalBit(pid_, "SigIgn:", signal); }

    void Send(int signal) {
        if (!ended_) kill(pid_, signal);
    }

    // Waits until the game has taken over its stop signals (it catches
    // SIGTERM once its library is open), lets it run a little, sends
    // `signal` `times` times and waits for the end. The wait status (also of
    // a child that ended before, killed by an earlier signal, or by this one
    // when the game does not catch it), or -1 when the game never took over
    // or did not end (it is killed then).
    int Stop(int signal = SIGTERM, int times = 1) {
        using namespace std::chrono_literals;
        const bool ready = WaitUntilCatching(SIGTERM);
        if (ready)
            for (int i = 0; i < times; ++i) kill(pid_, signal);
        return ready || ended_ ? WaitForEnd(120s) : WaitForEnd(0s);
    }

    // Waits for the child to end by itself: its wait status, or -1 when it
    // has not ended within `limit` (it is killed then).
    int WaitForEnd(std::chrono::seconds limit) {
        int status = earlyStatus_;
        const bool ended = ended_ || WaitForExit(pid_, limit, &status) == 0;
        if (!ended) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        ended_ = true;
        earlyStatus_ = status;
        if (reader_.joinable()) reader_.join();
        return ended ? status : -1;
    }

    // What the child wrote to stderr (complete once Stop or WaitForEnd has
    // returned).
    const std::string& Log() const { return log_; }

    ~GameChild() {
        if (reader_.joinable()) {
            if (!ended_) {
                kill(pid_, SIGKILL);
                waitpid(pid_, nullptr, 0);
            }
            reader_.join();
        }
    }

private:
    platform::VideoChoice video_;
    pid_t pid_ = -1;
    bool ended_ = false;  // reaped already
    int earlyStatus_ = 0;
    std::thread reader_;
    std::string log_;
};

}  // namespace testsupport
