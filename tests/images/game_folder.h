// Shared by the image suites: each test runs inside the generated game folder
// (the game loads its data by relative path) on the null video backend, and
// can read the size a PNG file declares.
#pragma once

#include <string>

#include "support/null_video.h"

class GameFolderTest : public NullVideo {
protected:
    void SetUp() override;
    void TearDown() override;

private:
    std::string savedDir;
};

// The file a path of the image lists names inside the game folder, spelled as
// the generator writes it (backslashes become slashes).
std::string GameFile(const char* path);

// False when the file is missing or does not start like a PNG.
bool ReadPngSize(const std::string& file, int* width, int* height);
