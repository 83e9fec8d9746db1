#include "stage/stage_timeline.h"

#include "core/game_system.h"
#include "core/math_helpers.h"
#include "stage/stage4_events.h"
#include "stage/stage4_walls.h"

namespace {

// Stage 4 scrolls its walls down four pixels a frame once its long opening
// has passed; keyed to the frame counter itself, not the stage time.
constexpr int32_t kStage4ScrollFrom = 10000;
constexpr float kStage4Drift = -4.0f;

constexpr float kCell = 64.0f;
constexpr float kHalfCell = 32.0f;
constexpr float kDown = kPi / 2.0f;

// Which cells of a block carry a laser battery, by pattern.
int32_t BatteryMask(int32_t pattern) {
    switch (pattern) {
        case 1: return 0b1100;
        case 2: return 0b0101;
        case 3: return 0b0011;
        default: return 0b1010;
    }
}

}  // namespace

int32_t TickStageTimeline(CGameSystem* game) {
    // The music starts before the script fires its frame-0 entries. Stage 0
    // (tutorials, free mode) plays the title track.
    if (game->fps.frameCount == 0) game->bgm.Play(game->stageNo, 1);
    const int32_t stageTime = game->StageTime();
    if (game->stageNo == 1) game->stageScript.Update(stageTime);
    if (game->stageNo >= 2) game->stageScript2.Update(stageTime);
    if (game->stageNo == 4) RunStage4Events(stageTime, game);
    return 0;
}

float GetScrollDriftY() {
    const CGameSystem& game = *g_pGameSystem;
    switch (game.stageNo) {
        case 2: return -game.stage2Background.scrollSpeed;
        case 3: return game.stage3Scenery.driftY;
        case 4: return game.fps.frameCount > kStage4ScrollFrom ? kStage4Drift : 0.0f;
        default: return 0.0f;
    }
}

float GetScrollDriftX() {
    const CGameSystem& game = *g_pGameSystem;
    return game.stageNo == 3 ? game.stage3Scenery.driftX : 0.0f;
}

void SpawnWallBlock(float x, float y, int32_t pattern) {
    const int32_t batteries = BatteryMask(pattern);
    const float facing = static_cast<float>(pattern) * kDown;
    for (int i = 0; i < 4; ++i) {
        const int32_t type = (batteries >> i) & 1 ? C4Wall::kBattery : C4Wall::kPiece;
        const float cx = x - kHalfCell + kCell * static_cast<float>(i % 2);
        const float cy = y - kHalfCell + kCell * static_cast<float>(i / 2);
        new C4Wall(type, cx, cy, 0.0f, kDown, facing);
    }
}

void SpawnWallCells(float x, float y, int32_t mask) {
    for (int i = 0; i < 4; ++i) {
        if (((mask >> i) & 1) == 0) continue;
        const float cx = x - kHalfCell + kCell * static_cast<float>(i % 2);
        const float cy = y - kHalfCell + kCell * static_cast<float>(i / 2);
        new C4Wall(C4Wall::kPiece, cx, cy, 0.0f, kDown, 0.0f);
    }
}
