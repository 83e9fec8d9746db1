// A file written under the game folder: parent directories are made on open,
// and every failure (open, short write, close) shows in Close's result.
#pragma once

#include <cstdio>
#include <string>

#include "tools/sample_data/generator.h"

namespace sample_data {

class OutputFile {
public:
    explicit OutputFile(const std::string& path) : path_(path) {
        if (MakeParentDirectories(path)) file_ = std::fopen(path.c_str(), "wb");
        ok_ = file_ != nullptr;
    }
    ~OutputFile() { Close(); }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void Write(const void* data, size_t size) {
        if (ok_ && size > 0 && std::fwrite(data, 1, size, file_) != size) ok_ = false;
    }
    // True when everything was written; says which file failed otherwise.
    bool Close() {
        if (closed_) return ok_;
        closed_ = true;
        if (file_ && std::fclose(file_) != 0) ok_ = false;
        file_ = nullptr;
        if (!ok_) std::fprintf(stderr, "make_sample_data: cannot write %s\n", path_.c_str());
        return ok_;
    }

private:
    std::string path_;
    std::FILE* file_ = nullptr;
    bool ok_ = false;
    bool closed_ = false;
};

}  // namespace sample_data
