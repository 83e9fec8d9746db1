// Shared by the image suites: runs a suite inside the generated game folder
// (the game loads its data by relative path) with the platform started, and
// reads the size a PNG file declares.
#pragma once

#include <gtest/gtest.h>

#include <string>

class GameFolderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
};

// The file a path of the image lists names inside the game folder, spelled as
// the generator writes it (backslashes become slashes).
std::string GameFile(const char* path);

// False when the file is missing or does not start like a PNG.
bool ReadPngSize(const std::string& file, int* width, int* height);
