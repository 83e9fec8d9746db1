// Archive fixtures: entry trees built in code, packed by the packer's own
// writer into the test's working directory.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/archive_cache.h"
#include "archive/archive_writer.h"
#include "platform/files.h"
#include "support/scoped_work_dir.h"

namespace archivetest {

using archive::ArchiveWriteOptions;
using archive::ArchiveWriterEntry;

inline std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

inline ArchiveWriterEntry File(const std::string& name, const std::string& content) {
    ArchiveWriterEntry e;
    e.name = name;
    e.data = Bytes(content);
    e.lastWriteTime = e.creationTime = archive::FileTimeFromUnix(1700000000);
    return e;
}

inline ArchiveWriterEntry Dir(const std::string& name, std::vector<ArchiveWriterEntry> children) {
    ArchiveWriterEntry e;
    e.name = name;
    e.isDirectory = true;
    e.children = std::move(children);
    return e;
}

inline ArchiveWriteOptions GameOptions() {
    ArchiveWriteOptions o;
    o.keyString = "quvesta";
    return o;
}

inline std::string ReadText(const char* path, bool* ok = nullptr) {
    std::vector<unsigned char> bytes;
    bool read = ReadWholeFile(path, bytes);
    if (ok) *ok = read;
    return std::string(bytes.begin(), bytes.end());
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    testsupport::WriteTestFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Packs root into path (relative to the working directory).
inline void Pack(const std::string& path, const ArchiveWriterEntry& root, const ArchiveWriteOptions& options = GameOptions()) {
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(archive::WriteArchive(root, options, &bytes, &error)) << error;
    WriteBytes(path, bytes);
}

// Each test runs in an empty working directory with the game's settings, and
// leaves no archive cached behind it.
class ArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetUseArchive(1);
        InstallStreamFunctions(nullptr);
        SetArchiveExtension("dat");
        SetArchiveKeyString("quvesta");
    }
    void TearDown() override {
        archive::PurgeUnusedArchives();
        EXPECT_EQ(archive::CachedArchiveCount(), 0) << "an archive is still referenced";
        SetArchiveExtension(nullptr);
        SetArchiveKeyString(nullptr);
    }
    testsupport::ScopedWorkDir workDir_;
};

}  // namespace archivetest
