// A headless run of stage 3 with the boss-only option, from the stage start
// through the approach and the stage-3 boss's fight to the stage-clear tally,
// under the sanitizers: the shot held, hits counting no miss, the ship kept
// at the left edge. The boss crosses every column, so the ship's shots do
// land (sparks, the hit sound, the damage path); the gauge is topped up
// after every frame, so that both methods run their whole time.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "bosses/tau.h"
#include "bosses/tau_elim.h"
#include "bosses/tau_elim_parts.h"
#include "core/game_config.h"
#include "core/game_system.h"
#include "core/scene_id.h"
#include "effects/boss_defeat.h"
#include "harness/game_harness.h"
#include "player/player.h"
#include "support/stage_run.h"

namespace {

template <class T>
int CountOf(CGameSystem& game) {
    int n = 0;
    CIter it(&game.Pool(TaskPoolId::Bosses));
    while (CObject* o = it.Next()) n += dynamic_cast<T*>(o) != nullptr;
    return n;
}

CTauElim* FindBoss(CGameSystem& game) {
    CIter it(&game.Pool(TaskPoolId::Bosses));
    while (CObject* o = it.Next()) {
        if (auto* boss = dynamic_cast<CTauElim*>(o)) return boss;
    }
    return nullptr;
}

TEST(Stage3BossRun, BothMethodsTimeOutAndTheTallyFollows) {
    harness::GameHarness h;
    ASSERT_TRUE(h.Started());
    CGameSystem& game = h.Game();
    game.options.field[cfg::kBossOnly] = 1;
    game.options.field[cfg::kNoMiss] = 1;
    // The stage's 3D scenery is left out: drawn under the sanitizers in every
    // one of these 26,000 frames it would take most of the run's time.
    game.options.field[cfg::kBackgroundLevel] = 3;
    game.stageSelectMode = 0;
    game.stageNo = 3;
    game.sceneNo = SCENE_STAGE_START;
    h.RunFrames(1);
    ASSERT_EQ(game.sceneNo, SCENE_GAME);

    int frame = 0;
    bool hitsLanded = false;
    auto step = [&] {
        h.SetPadBits(h.ButtonBit(BUTTON_SHOT));
        if (game.player) {
            game.player->x = 40.0f;
            game.player->y = 560.0f;
        }
        ASSERT_EQ(h.RunFrames(1), 1);
        ++frame;
        if (game.sceneNo == SCENE_CONTINUE) stage_run::ContinueAfterAMiss(h);
        if (CTauElim* boss = FindBoss(game); boss && boss->methodActive) {
            hitsLanded |= boss->hp < boss->maxHp;
            boss->hp = boss->maxHp;
        }
    };
    while (!FindBoss(game) && frame < 2000) ASSERT_NO_FATAL_FAILURE(step());
    ASSERT_NE(FindBoss(game), nullptr) << "no boss after " << frame << " frames";
    EXPECT_EQ(CountOf<CTauElimParts>(game), 6) << "five segments and the tail";
    EXPECT_EQ(game.bossHud.bossId, CTauElim::kHudBossId);
    const int created = frame;

    int32_t updates = 0;
    std::set<int32_t> pilotKinds;
    int mostParts = 0;
    bool released = false;
    while (CTauElim* boss = FindBoss(game)) {
        updates = boss->frameCounter;
        if (const CTau* pilot = boss->Pilot()) pilotKinds.insert(pilot->kind);
        released |= boss->chainReleased != 0;
        mostParts = std::max(mostParts, CountOf<CTauElimParts>(game));
        ASSERT_LT(frame, created + 26000);
        ASSERT_NO_FATAL_FAILURE(step());
        ASSERT_EQ(game.sceneNo, SCENE_GAME) << "frame " << frame;
    }
    EXPECT_EQ(updates + 1, 25300) << "the update on which the second method timed out";
    EXPECT_TRUE(hitsLanded);
    EXPECT_EQ(pilotKinds, (std::set<int32_t>{0, 1, 2}));
    EXPECT_TRUE(released);
    EXPECT_EQ(mostParts, 6) << "no transformation: the second method ran its whole time";
    EXPECT_EQ(CountOf<CTauElimParts>(game), 0) << "the defeat takes the chain";
    EXPECT_EQ(CountOf<CTau>(game), 0);
    int explosions = 0;
    CIter seq(&game.Pool(TaskPoolId::Effects3));
    while (CObject* o = seq.Next()) explosions += dynamic_cast<CBossBigExplosion*>(o) != nullptr;
    EXPECT_EQ(explosions, 1);
    EXPECT_EQ(game.bgm.current, CTauElim::kTrack);

    while (game.sceneNo == SCENE_GAME && frame < created + 27000) ASSERT_NO_FATAL_FAILURE(step());
    EXPECT_EQ(game.sceneNo, SCENE_STAGE_CLEAR);
    EXPECT_EQ(frame - created, 25699) << "frames from the boss's creation to the tally";
    EXPECT_EQ(game.missCount, 0);
}

}  // namespace
