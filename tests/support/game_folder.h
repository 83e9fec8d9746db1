// A fixture for suites that load the game's data: each test runs inside the
// game folder (the game loads by relative path; the packed copy when
// ORBALUNE_TEST_GAME_DIR names it) with the library open on the null video
// backend and the game's archive settings.
#pragma once

#include <unistd.h>

#include <string>

#include "support/game_dir.h"
#include "support/null_video.h"

class GameFolderTest : public NullVideo {
protected:
    void SetUp() override {
        char buffer[4096];
        ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
        savedDir_ = buffer;
        ASSERT_EQ(chdir(TestGameDir()), 0) << "no game folder at " << TestGameDir();
        NullVideo::SetUp();
    }
    void TearDown() override {
        NullVideo::TearDown();
        if (!savedDir_.empty()) {
            EXPECT_EQ(chdir(savedDir_.c_str()), 0);
        }
    }

private:
    std::string savedDir_;
};
