// Runs a test in a fresh, empty working directory, where the game writes its
// options, ranking and save files; restores the old one afterwards.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Gives each test its own directory, made new by mkdtemp and entered for the test's whole run, so
// the files the game writes land there.
class WorkingDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = std::filesystem::current_path();
        std::string pattern = std::string(::testing::TempDir()) + "orbalune_wd_XXXXXX";
        // mkdtemp replaces the trailing XXXXXX of the pattern in place and returns null on
        // failure; the assertion then ends SetUp before the directory is entered.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        // The old directory is restored before remove_all, so the process is not standing inside
        // the directory it deletes.
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }

    static void WriteBytes(const char* name, const std::vector<uint8_t>& bytes) {
        std::ofstream out(name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static std::vector<uint8_t> ReadBytes(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        // istreambuf_iterator copies raw bytes, whitespace included; a file that cannot be opened
        // gives an empty vector.
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static std::string ReadText(const char* name) {
        std::vector<uint8_t> b = ReadBytes(name);
        return std::string(b.begin(), b.end());
    }

private:
    std::filesystem::path old_;
    std::filesystem::path dir_;
};
