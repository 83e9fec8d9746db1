// The sample stage 1 run headless: the big enemy comes with its two parts,
// and each part fires its turning triples of rods from where it rides.
#include <gtest/gtest.h>

#include "core/game_system.h"
#include "core/scene_id.h"
#include "harness/game_harness.h"
#include "player/player.h"
#include "stage/enemy.h"
#include "stage/enemy_parts.h"
#include "stage/standard_bullets.h"

namespace {

TEST(SampleStageBullets, TheBigEnemysPartsFireTheirRodsFromWhereTheyRide) {
    harness::GameHarness h;
    ASSERT_TRUE(h.Started());
    CGameSystem& game = h.Game();
    h.StartStageOneFromTheMenus();
    ASSERT_EQ(game.sceneNo, SCENE_GAME);

    int volleys = 0;
    int frames = 0;
    constexpr int kLimit = 13000;
    while (volleys < 6 && frames < kLimit && game.sceneNo == SCENE_GAME) {
        // The ship stays out of harm's way at the bottom and holds its fire,
        // so the big enemy lives long enough to shoot.
        game.player->invulnerableFrames = 10;
        h.SetPadBits(0);
        ASSERT_EQ(h.RunFrames(1), 1);
        ++frames;
        CIter enemies(&game.Pool(TaskPoolId::Enemies));
        while (CObject* o = enemies.Next()) {
            auto* part = dynamic_cast<CEnemyParts*>(o);
            if (!part || part->alive == 0) continue;
            EXPECT_EQ(part->parent->kind, ENEMY_BIG);
            // Rods made this frame stand where the part stood when it fired.
            int rods = 0;
            CIter bullets(&game.Pool(TaskPoolId::EnemyBullets));
            while (CObject* b = bullets.Next()) {
                auto* rod = dynamic_cast<CBulletR*>(b);
                if (rod && rod->type == 1003 && rod->age == 0 && rod->x == part->x && rod->y == part->y) ++rods;
            }
            EXPECT_TRUE(rods == 0 || rods == 3) << rods;
            if (rods == 3) ++volleys;
        }
    }
    EXPECT_GE(volleys, 6) << "after " << frames << " frames";
}

}  // namespace
