/*
 * Helpers shared by the stage-3 world targets: mapping world points through the scenery camera,
 * the bounds test, passing a shot's damage on, and the pool-room check.
 */
#include "bosses/stage3_world.h"

#include "bosses/boss_base.h"
#include "core/game_system.h"
#include "player/shot_base.h"

namespace {

constexpr int kShotHitSound = 30;
constexpr float kLeft = -50.0f, kRight = 850.0f, kTop = -250.0f, kBottom = 650.0f;

}  // namespace

CVector2 Stage3ScreenPoint(float worldX, float worldY) {
    const CStage3Scenery& scenery = g_pGameSystem->stage3Scenery;
    // With the camera at (400, 1300), the core's world point (0, 1400) shows at (0, 400).
    return {static_cast<float>(TruncToInt32(worldX)) - (scenery.cameraX - 400.0f),
            static_cast<float>(TruncToInt32(worldY)) - (scenery.cameraY - 300.0f)};
}

bool InStage3Bounds(float x, float y) { return x >= kLeft && x <= kRight && y >= kTop && y <= kBottom; }

void Stage3ShotHit(CBossBase& target, CShotBase* shot, int32_t damage, int32_t invulnerable) {
    if (invulnerable == 0) {
        target.Damage(-damage, shot->scoreFactor);
        g_pGameSystem->se.Play(kShotHitSound);
    }
    SparksAtShot(shot, target.x, target.y);
}

bool HasRoom(TaskPoolId id) { return g_pGameSystem->Pool(id).FreeCount() > 0; }
