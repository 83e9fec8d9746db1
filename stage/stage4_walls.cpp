#include "stage/stage4_walls.h"

#include "core/game_system.h"
#include "core/math_helpers.h"
#include "platform/graphics.h"
#include "stage/stage_timeline.h"

namespace {

constexpr int32_t kWallKind = 18;
constexpr int32_t kWallHp = 99999;
constexpr int32_t kLingerUpdates = 3;
constexpr int32_t kGiveUpFrame = 5000;

bool InWideField(float x, float y) { return x >= -300.0f && x <= 1100.0f && y >= -300.0f && y <= 900.0f; }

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
    if (entered == 0) {
        if (frame >= kGiveUpFrame) alive = 0;
        if (InWideField(x, y)) entered = 1;
    }
    if (alive != 1) return ++lingerFrames <= kLingerUpdates;
    x += vx - GetScrollDriftX();
    y += vy - GetScrollDriftY();
    ++frame;
    if (InWideField(x, y) || entered == 0) return true;
    ++lingerFrames;
    alive = 0;
    return true;
}

void C4Wall::Draw(float viewOffset) {
    if (wallType < kBlock || wallType > kBattery) return;
    DrawImageRotated(TruncToInt32(x + viewOffset), TruncToInt32(y), 1.0, 0.0,
                     g_pGameSystem->images.wall[wallType], 1);
}
