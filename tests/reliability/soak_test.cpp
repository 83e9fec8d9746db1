// A long run through the headless harness under the sanitizers: runs started
// from the menus and from the stage select of every stage, played with
// random held buttons (pause menus, continues, restarts, name entry and the
// suspend save come up by chance), the game shut down and started again
// every few runs. Memory must stay flat and the game must keep running.
//
// Skipped unless ORBALUNE_SOAK_SECONDS is set, e.g.
//   ORBALUNE_SOAK_SECONDS=1800 build/test/tests/test_reliability --gtest_filter='Soak.*'
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "harness/game_harness.h"
#include "scenes/scene_script.h"

using namespace scene_test;

namespace {

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

constexpr int kRunsPerStart = 4;            // runs before the game is shut down and started again
constexpr int kFramesPerRun = 60 * 60 * 4;  // a run is cut off after four minutes of game time

// Scenes that loop inside until a choice is made: the soak starts the next
// run instead of sitting in them.
bool AtTheMenus(int scene) {
    return scene == SCENE_MAIN_MENU || scene == SCENE_OPTION || scene == SCENE_BOOT || scene == SCENE_RANKING;
}

}  // namespace

TEST(Soak, RandomRunsKeepMemoryFlat) {
    const char* seconds = std::getenv("ORBALUNE_SOAK_SECONDS");
    if (!seconds || std::atoi(seconds) <= 0) GTEST_SKIP() << "set ORBALUNE_SOAK_SECONDS to soak";
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(seconds));
    std::mt19937 random(20261214);
    long long frames = 0, runs = 0, starts = 0, stageClears = 0, continues = 0, nameEntries = 0;
    long firstRss = 0, peakRss = 0, rssAfterWarmUp = 0;

    while (std::chrono::steady_clock::now() < end) {
        harness::GameHarness h;
        ASSERT_TRUE(h.Started());
        CGameSystem& game = h.Game();
        game.stageScript.LoadBuyTimeGroups();  // once, as the boot scene does
        ++starts;
        for (int run = 0; run < kRunsPerStart && std::chrono::steady_clock::now() < end; ++run, ++runs) {
            game.options.field[cfg::kAutoContinue] = int(random() % 3);
            game.options.field[cfg::kNoMiss] = int(random() % 2);
            const int stage = int(random() % 6);  // 0: stage 1 from the menus
            if (stage == 0) {
                // From the boot scene, as the title and the menus lead there.
                game.sceneNo = SCENE_BOOT;
                game.sceneFlags = 0;
                h.RunFrames(1);
                game.stageSelectMode = 0;
                game.stageNo = 1;
                game.sceneFlags = 0;
                game.sceneNo = SCENE_STAGE_START;
            } else {
                game.stageSelectMode = 1;
                game.stageNo = int8_t(stage);
                game.sceneNo = SCENE_STAGE_START;
            }
            int lastScene = game.sceneNo;
            int frame = 0;
            while (frame < kFramesPerRun && !h.LoopEnded()) {
                // Mostly shooting; now and then any button, pause included.
                uint32_t buttons = random() % 4 ? kShot : 0;
                buttons |= uint32_t(random()) & (kUp | kDown | kLeft | kRight | kShield | kSlow);
                if (random() % 40 == 0) buttons |= kPause;
                const int hold = 1 + int(random() % 30);
                frame += Play(h, {{hold, buttons}});
                if (game.sceneNo != lastScene) {
                    stageClears += game.sceneNo == SCENE_STAGE_CLEAR;
                    continues += game.sceneNo == SCENE_CONTINUE;
                    nameEntries += game.sceneNo == SCENE_NAME_ENTRY;
                    lastScene = game.sceneNo;
                }
                if (AtTheMenus(game.sceneNo)) break;
                // A boss that nothing defeats yet: the stage is cleared now
                // and then, so the tally and name entry come up too.
                if (game.sceneNo == SCENE_GAME && random() % 500 == 0) game.stageCleared = 1;
            }
            frames += frame;
            ASSERT_FALSE(h.LoopEnded()) << "the loop ended by itself after run " << runs;
        }
        h.ShutDown();
        const long rss = ResidentKilobytes();
        if (!firstRss) firstRss = rss;
        if (starts == 3) rssAfterWarmUp = rss;
        peakRss = std::max(peakRss, rss);
    }
    std::printf("soak: %lld starts, %lld runs, %lld passes of the main loop, %lld stage clears, %lld continue prompts, "
                "%lld name entries; resident memory %ld KiB after the first start, %ld KiB after the third, "
                "%ld KiB at the end, %ld KiB at most\n",
                starts, runs, frames, stageClears, continues, nameEntries, firstRss, rssAfterWarmUp,
                ResidentKilobytes(), peakRss);
    // Flat: after the warm-up (caches, sanitizer quarantine), no steady growth.
    if (rssAfterWarmUp > 0) {
        EXPECT_LT(ResidentKilobytes(), rssAfterWarmUp + rssAfterWarmUp / 2);
    }
}
