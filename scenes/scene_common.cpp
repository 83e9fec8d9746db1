/*
 * Helpers the in-run scenes share: frame skipping, full-screen and framed boxes, and the
 * stopped-game backdrop. The rest leave, restart or continue a run by setting the game object's
 * scene number, counter and flags for the next pass.
 */
#include "scenes/scene_common.h"

#include "core/game_system.h"
#include "effects/effect_base.h"
#include "effects/particles.h"
#include "platform/platform.h"
#include "player/bullet_sweep.h"
#include "player/player.h"
#include "scenes/scenes.h"
#include "scenes/stage_start.h"

namespace scene {
namespace {

constexpr int kRestartTrack = 1;
constexpr int32_t kContinueInvulnerableFrames = 120;
constexpr int32_t kBombFieldKind = 2;

}  // namespace

int FrameSkip(const CGameSystem& game) {
    const int skip = game.options.field[cfg::kFrameSkip];
    // Options below 1 count as 1, so IsDrawnFrame never takes a modulo by zero; with 2, counts 0,
    // 2 and 4 are drawn.
    return skip < 1 ? 1 : skip;
}

bool IsDrawnFrame(const CGameSystem& game, int32_t count) { return count % FrameSkip(game) == 0; }

void DrawScreenBox(int alpha, int r, int g, int b) {
    SetBlendMode(BLEND_ALPHA, alpha);
    DrawBox(0, 0, kScreenW, kScreenH, GetColorValue(r, g, b), 1);
    SetBlendMode(BLEND_NONE, 255);
}

void DrawFramedBox(int x1, int y1, int x2, int y2, unsigned int fill, unsigned int frame) {
    DrawBox(x1, y1, x2, y2, fill, 1);
    // The fill goes first so the outline stays on top of it.
    DrawBox(x1, y1, x2, y2, frame, 0);
}

void DrawStoppedGame(CGameSystem& game, int veilAlpha) {
    game.DrawFrame(1);
    DrawScreenBox(veilAlpha, 0, 0, 0);
}

void StopBossHitSound(CGameSystem& game) {
    StopSound(game.se.Handle(CSeTable::kBossHit));
    game.se.bossHitLoop = 0;
}

void Unfreeze(CGameSystem& game) { game.fps.frameCountFrozen = 0; }

void PlayRestartTrack(CGameSystem& game) { game.bgm.Play(kRestartTrack, 1); }

void LeaveRun(CGameSystem& game) {
    game.sceneNo = SCENE_LEAVE_GAME;
    RestartStage(kFirstEntry);
    game.stageScript.Rewind();
    Unfreeze(game);
    game.sceneFlags = 0;
}

void RestartRunFromStageOne(CGameSystem& game) {
    RestartStage(kFirstEntry);
    game.stageScript.Rewind();
    Unfreeze(game);
    // Unlike LeaveRun, this runs the leave-game scene at once, then sends the run to the stage
    // start at stage 1.
    SceneLeaveGame();
    game.stageNo = 1;
    game.sceneNo = SCENE_STAGE_START;
    game.sceneCounter = 0;
    game.sceneFlags = 0;
}

void ContinueInPlace(CGameSystem& game) {
    ResetPlayer(kShortEntry);
    // The invulnerability and bomb flag are set only when a player exists.
    if (game.player) {
        game.player->invulnerableFrames = kContinueInvulnerableFrames;
        game.player->SetFlags(game.player->GetFlags() | player_flags::kBomb);
    }
    game.score.HalveRate();
    ForEachBullet([](CBulletBase* bullet) {
        // Only live bullets become fade-outs.
        if (bullet->alive == 1) CShotFadeout::FromBullet(bullet);
    });
    new CEffectBase(kBombFieldKind, 0.0f, 0.0f, 0.0f);
    game.gameOver = 0;
    game.sceneCounter = 0;
    game.sceneFlags = 0;
    Unfreeze(game);
}

}  // namespace scene
