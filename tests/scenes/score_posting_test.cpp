// The score-posting prompt: the program is started only on "yes" after the
// first 60 frames, with the run's score and misses; either answer leaves.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "harness/game_harness.h"
#include "scenes/run_scenes.h"
#include "scenes/scene_script.h"

using namespace scene_test;

namespace {

// Shell script installed as the program the prompt starts: it writes its first argument to
// posted.tmp and only then renames it to posted.txt, so a reader polling for posted.txt never sees
// a half-written file.
constexpr char kRecorder[] = "#!/bin/sh\nprintf '%s' \"$1\" > posted.tmp && mv posted.tmp posted.txt\n";

class ScorePosting : public ::testing::Test {
protected:
    // Builds a harness without game data, optionally installs the recorder, then sets the name,
    // score and miss count the posted text is built from and puts the scene at the prompt with its
    // flags and counter at zero.
    void Begin(bool withProgram) {
        h = std::make_unique<harness::GameHarness>(harness::WithoutGameData());
        ASSERT_TRUE(h->Started());
        if (withProgram) {
            const auto path = h->WorkDir() / "sharescore";
            std::ofstream(path) << kRecorder;
            // Mode 0755 makes the script executable, so the game can start it directly.
            chmod(path.c_str(), 0755);
        }
        CGameSystem& game = h->Game();
        h->EnterStage(5);
        // Nine bytes copy the eight padded characters and their terminator.
        std::memcpy(game.playerName, "abc     ", 9);
        game.score.score = 123456789;
        game.score.stageStartScore = 123456789;
        game.missCount = 7;
        game.sceneNo = SCENE_TWEET;
        game.sceneFlags = 0;
        game.sceneCounter = 0;
    }
    // Polls every 10 ms for at most waitMs (300 gives 30 tries), then reads the whole file; a file
    // that never appeared reads as an empty string, which the tests take to mean nothing was
    // posted.
    std::string Posted(int waitMs) {
        const auto file = h->WorkDir() / "posted.txt";
        for (int i = 0; i < waitMs / 10 && !std::filesystem::exists(file); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::unique_ptr<harness::GameHarness> h;
};

TEST_F(ScorePosting, ShotBeforeFrameSixtyDoesNothingThenYesPosts) {
    Begin(true);
    // The free frame at call 60 releases the shot held at call 59, so the press at call 61 below
    // starts fresh.
    Play(*h, {{30, kShot}, {29, kNone}, {1, kShot}});  // calls 0..59
    EXPECT_EQ(h->Game().sceneNo, SCENE_TWEET);
    Play(*h, {{1, kNone}, {1, kShot}});  // a press at call 61
    EXPECT_EQ(h->Game().sceneNo, SCENE_LEAVE_GAME);
    // The long wait is because the text is written by the started program, not by the frame loop.
    EXPECT_EQ(Posted(5000), "Orbalune-Hollow Tide- Vantra体験版をプレイ。Score:123456789 Dead:7 #Orbalune");
}

TEST_F(ScorePosting, RightThenShotPostsNothingAndLeaves) {
    Begin(true);
    Play(*h, {{60, kNone}});
    // Right moves the choice off yes, so the shot answers no.
    Play(*h, Presses({kRight, kShot}));
    EXPECT_EQ(h->Game().sceneNo, SCENE_MAIN_MENU);
    EXPECT_EQ(Posted(300), "");
}

TEST_F(ScorePosting, AMissingProgramLeavesTheGameAllTheSame) {
    Begin(false);
    Play(*h, {{60, kNone}});
    // The failure to start the program must be reported on stderr, naming it.
    testing::internal::CaptureStderr();
    Play(*h, Presses({kShot}));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(h->Game().sceneNo, SCENE_MAIN_MENU);
    EXPECT_NE(err.find("sharescore"), std::string::npos);
}

// "sharescore" a link to a program elsewhere: nothing outside the folder is
// started; the game leaves all the same.
TEST_F(ScorePosting, ALinkOutOfTheFolderIsNotStarted) {
    Begin(false);
    // A sibling of the work folder with the same parent, so it lies outside the game folder.
    const auto outside = h->WorkDir().parent_path() / (h->WorkDir().filename().string() + "_elsewhere");
    std::filesystem::create_directory(outside);
    std::ofstream(outside / "poster") << kRecorder;
    chmod((outside / "poster").c_str(), 0755);
    // The link sits inside the game folder but leads to the script outside it.
    std::filesystem::create_symlink(outside / "poster", h->WorkDir() / "sharescore");
    Play(*h, {{60, kNone}});
    testing::internal::CaptureStderr();
    Play(*h, Presses({kShot}));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(h->Game().sceneNo, SCENE_MAIN_MENU);
    EXPECT_NE(err.find("leads out of the game folder"), std::string::npos) << err;
    EXPECT_EQ(Posted(300), "");
    // The sibling folder is removed here since it is not under the work folder.
    std::filesystem::remove_all(outside);
}

TEST(PostedText, TheLongestScoreAndMissesFitTheBuffer) {
    char text[kPostedTextSize];
    // INT64_MIN and INT32_MIN print with the most characters (a sign plus 19 and 10 digits), so
    // they give the longest text.
    const int n = FormatPostedText(text, sizeof text, INT64_MIN, INT32_MIN);
    EXPECT_LT(size_t(n), sizeof text);
    EXPECT_NE(std::strstr(text, "Score:-9223372036854775808 Dead:-2147483648 #Orbalune"), nullptr);
    char tiny[8];
    // An 8-byte buffer takes 7 characters plus the terminator: the text is cut to fit and the
    // count returned is what was written, not the full length.
    EXPECT_EQ(FormatPostedText(tiny, sizeof tiny, 1, 1), 7);
    EXPECT_EQ(std::strlen(tiny), 7u);
}

}  // namespace
