#include "stage/stage4_walls.h"

#include <cmath>

#include "core/game_system.h"
#include "core/math_helpers.h"
#include "effects/effect_base.h"
#include "effects/scripted_explosions.h"
#include "platform/graphics.h"
#include "platform/sound.h"
#include "player/player.h"
#include "stage/enemy_lasers.h"
#include "stage/stage_timeline.h"

namespace {

constexpr int32_t kWallKind = 18;
constexpr int32_t kWallHp = 99999;
constexpr int32_t kLingerUpdates = 3;
constexpr int32_t kGiveUpFrame = 5000;

constexpr int kBreakSound = 32;
constexpr int32_t kFlashKind = 22;
constexpr int32_t kBreakBlastKind = 4009;
// The ship is put this far outside the square.
constexpr float kPushGap = 10.0f;
// It is caught vertically this far above or below the square.
constexpr float kCatchReach = 8.0f;

// Type-2 laser: length growth when facing sideways or down, and its life.
constexpr float kSideGrowth = 14.0f;
constexpr float kDownGrowth = 8.0f;
constexpr float kLaserDuration = 200.0f;
constexpr float kSideFireY = 300.0f;

bool InWideField(float x, float y) { return x >= -300.0f && x <= 1100.0f && y >= -300.0f && y <= 900.0f; }

// The wrap into 0..2π is bounded for any value (huge, infinite or NaN).
uint8_t FacesDown(float facing) {
    NormalizeAngle(&facing);
    return facing >= DegToRad(80.0f) && facing <= DegToRad(100.0f) ? 1 : 0;
}

}  // namespace

C4Wall::C4Wall(int32_t wallType, float x, float y, float speed, float heading, float facing)
    : CEnemyBase(kWallKind, kWallHp, x, y, 0, 0, wallType == kBlock ? 64 : 32, heading, 0, 0),
      wallType(wallType),
      facingDown(FacesDown(facing)),
      facing(facing) {
    vx = CosF(heading) * speed;
    vy = SinF(heading) * speed;
}

bool C4Wall::Update() {
    CheckEntry(InWideField(x, y), kGiveUpFrame);
    if (alive != 1) return ++lingerFrames <= kLingerUpdates;

    FireLaserOnce();
    x += vx;
    y += vy;
    y -= GetScrollDriftY();
    x -= GetScrollDriftX();
    PushOutBox();
    ++frame;
    if (invulFrames > 0 && entered == 1) --invulFrames;
    return EndUpdate(InWideField(x, y), lingerFrames, [this] { Break(); });
}

void C4Wall::FireLaserOnce() {
    if (wallType != kBattery || laserFired != 0) return;
    // Facing down, it fires on a slanted line: y = −150 at the left edge,
    // 250 at the right.
    const bool inPlace = facingDown == 0 ? y >= kSideFireY : y >= (x - 400.0f) / 400.0f * 200.0f + 50.0f;
    if (!inPlace) return;
    new CEnemyLaser_DE(this, facing, facingDown == 0 ? kSideGrowth : kDownGrowth, kLaserDuration);
    laserFired = 1;  // also when the bullet pool had no room
}

void C4Wall::PushOutBox() {
    // No ship between lives or in a lesson without one: nothing to push.
    CPlayer* player = g_pGameSystem->player;
    if (!player) return;
    const float s = static_cast<float>(size);
    const bool inX = std::fabs(player->x - x) <= s;
    const bool inY = std::fabs(player->y - y) <= s;
    bool pushed = false;
    // The side is the one the ship was on in the previous frame.
    if (std::fabs(player->y - y) <= s + kCatchReach && std::fabs(lastPlayerDy) > s && inX) {
        player->y = lastPlayerDy <= 0.0f ? y - s - kPushGap : y + s + kPushGap;
        pushed = true;
    }
    if (std::fabs(player->x - x) <= s && std::fabs(lastPlayerDx) > s && inY) {
        player->x = lastPlayerDx <= 0.0f ? x - s - kPushGap : x + s + kPushGap;
        pushed = true;
    }
    if (pushed && player->y >= 600.0f) CrushPlayer(player);
    lastPlayerDx = player->x - x;
    lastPlayerDy = player->y - y;
}

void C4Wall::Break() {
    CSeTable& se = g_pGameSystem->se;
    StopSound(se.Handle(CSeTable::kBossHit));
    se.bossHitLoop = 0;
    new CEffect(kBreakBlastKind, x, y, 0.0f);
    se.Play(kBreakSound);
}

void C4Wall::Draw(float viewOffset) {
    if (wallType < kBlock || wallType > kBattery) return;
    DrawImageRotated(TruncToInt32(x + viewOffset), TruncToInt32(y), 1.0, 0.0,
                     g_pGameSystem->images.wall[wallType], 1);
}
