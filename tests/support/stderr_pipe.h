// What is written to stderr while the object collects it, through a pipe
// (gtest's capture writes to a file, which a file-size limit would cut
// short), and the lines that hold a text.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <string>
#include <thread>

namespace testsupport {

class StderrPipe {
public:
    StderrPipe() {
        std::fflush(stderr);
        if (pipe(fds_) != 0) return;
        saved_ = dup(2);
        dup2(fds_[1], 2);
        reader_ = std::thread([this] {
            char buffer[4096];
            for (ssize_t n; (n = read(fds_[0], buffer, sizeof buffer)) > 0;) text_.append(buffer, size_t(n));
        });
    }
    ~StderrPipe() { Finish(); }
    StderrPipe(const StderrPipe&) = delete;
    StderrPipe& operator=(const StderrPipe&) = delete;

    // Stops collecting; what was written meanwhile.
    std::string Finish() {
        if (saved_ < 0) return text_;
        std::fflush(stderr);
        dup2(saved_, 2);
        close(saved_);
        saved_ = -1;
        close(fds_[1]);
        if (reader_.joinable()) reader_.join();
        close(fds_[0]);
        return text_;
    }

private:
    int fds_[2] = {-1, -1};
    int saved_ = -1;
    std::thread reader_;
    std::string text_;
};

// How many lines of log hold text.
inline size_t LinesWith(const std::string& log, const std::string& text) {
    size_t n = 0;
    for (size_t start = 0; start < log.size();) {
        size_t end = log.find('\n', start);
        if (end == std::string::npos) end = log.size();
        if (log.substr(start, end - start).find(text) != std::string::npos) ++n;
        start = end + 1;
    }
    return n;
}

}  // namespace testsupport
