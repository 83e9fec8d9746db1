// Stage and filler files written into the test's working directory, and the
// debug output captured while a script reads them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace stage_test {

inline void WriteText(const std::string& path, const std::string& text) {
    const std::filesystem::path dir = std::filesystem::path(path).parent_path();
    if (!dir.empty()) std::filesystem::create_directories(dir);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Runs `read` and returns what it wrote to the debug output.
template <class Read>
std::string DebugOutputOf(Read read) {
    testing::internal::CaptureStderr();
    read();
    return testing::internal::GetCapturedStderr();
}

inline bool Mentions(const std::string& output, const std::string& text) {
    return output.find(text) != std::string::npos;
}

}  // namespace stage_test
