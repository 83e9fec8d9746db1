// A headless run of the sample stage 1 from its start, with scripted input,
// through the stage-1 boss's fight to the stage-clear tally.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "bosses/rovori.h"
#include "bosses/rovori_parts.h"
#include "core/game_system.h"
#include "core/scene_id.h"
#include "harness/game_harness.h"
#include "player/player.h"

namespace {

class SampleStageRovori : public ::testing::Test {
protected:
    // Shot held; the ship sways left and right along the bottom. It is kept
    // invulnerable so that the run reaches the end whatever it meets.
    void Step(int frame) {
        CGameSystem& game = h.Game();
        uint32_t bits = h.ButtonBit(BUTTON_SHOT);
        const int phase = frame / 90 % 4;
        if (phase == 0) bits |= h.ButtonBit(BUTTON_LEFT);
        if (phase == 2) bits |= h.ButtonBit(BUTTON_RIGHT);
        h.SetPadBits(bits);
        if (game.player) game.player->invulnerableFrames = 2;
        ASSERT_EQ(h.RunFrames(1), 1);
    }
    CRovori* FindBoss() {
        CIter it(&h.Game().Pool(TaskPoolId::Bosses));
        while (CObject* o = it.Next()) {
            if (auto* boss = dynamic_cast<CRovori*>(o)) return boss;
        }
        return nullptr;
    }

    harness::GameHarness h;
};

TEST_F(SampleStageRovori, TheBossIsSummonedFoughtAndDefeatedAndTheTallyFollows) {
    ASSERT_TRUE(h.Started());
    CGameSystem& game = h.Game();
    h.StartStageOneFromTheMenus();
    ASSERT_EQ(game.sceneNo, SCENE_GAME);

    int frame = 0;
    constexpr int kLimit = 30000;
    while (!FindBoss() && frame < kLimit) {
        ASSERT_NO_FATAL_FAILURE(Step(frame++));
        ASSERT_EQ(game.sceneNo, SCENE_GAME) << "frame " << frame;
    }
    ASSERT_NE(FindBoss(), nullptr) << "no boss after " << frame << " frames";
    EXPECT_EQ(game.Pool(TaskPoolId::Bosses).LiveCount(), 8);  // the body and its seven parts

    std::set<std::string> names;
    bool musicStarted = false;
    bool openPhase = false;
    while (FindBoss() && frame < kLimit) {
        ASSERT_NO_FATAL_FAILURE(Step(frame++));
        if (CRovori* boss = FindBoss()) {
            names.insert(game.bossHud.name);
            musicStarted |= game.bgm.current == CRovori::kTrack;
            openPhase |= boss->methodsLeft == 1 && boss->pattern == 1;
        }
    }
    ASSERT_EQ(FindBoss(), nullptr) << "the boss still stands at frame " << frame;
    EXPECT_TRUE(musicStarted);
    for (const char* name : {"Scatter Meteors", "Hate Slide", "Caluculating Moon"}) EXPECT_TRUE(names.count(name)) << name;
    EXPECT_EQ(game.Pool(TaskPoolId::Bosses).LiveCount(), 0);
    EXPECT_EQ(game.Pool(TaskPoolId::Effects3).LiveCount(), 1);  // the big explosion
    // This input shoots both cannons off in the second method.
    EXPECT_TRUE(openPhase);

    int tally = frame;
    while (game.sceneNo == SCENE_GAME && frame < tally + 600) ASSERT_NO_FATAL_FAILURE(Step(frame++));
    EXPECT_EQ(game.sceneNo, SCENE_STAGE_CLEAR);
}

}  // namespace
