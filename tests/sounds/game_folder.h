// Sound tests run the tables on the generated game folder: the working
// directory is the folder (the tables load by relative path) and the platform
// is up, on the virtual clock, with no audio device.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/platform.h"

class GameFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        char buffer[4096];
        ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
        oldDir_ = buffer;
        ASSERT_EQ(chdir(ORBALUNE_GAME_DIR), 0) << "no generated game folder at " << ORBALUNE_GAME_DIR;
        ASSERT_EQ(InitLibrary(), 0);
        SetSoundDataType(SOUND_DATA_MEMORY);
    }
    void TearDown() override {
        EndLibrary();
        if (!oldDir_.empty()) {
            EXPECT_EQ(chdir(oldDir_.c_str()), 0);
        }
    }

    // Lets the mixer run for that long on the virtual clock.
    static void Run(int milliseconds) { Sleep(milliseconds); }

private:
    std::string oldDir_;
};
