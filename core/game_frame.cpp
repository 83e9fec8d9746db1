#include "core/game_frame.h"

#include <cstdio>

#include "bosses/c2_boss.h"
#include "bosses/rovori.h"
#include "bosses/rovori2.h"
#include "bosses/tau_elim.h"
#include "core/game_system.h"
#include "core/hud.h"
#include "core/stage_background_dispatch.h"
#include "platform/platform.h"
#include "player/player.h"
#include "stage/stage_timeline.h"

namespace {

// The fixed orders of the pools. The third effects (the screen-level
// sequences) come after all of these in both, and also while frozen.
constexpr TaskPoolId kUpdateOrder[] = {
    TaskPoolId::Player,       TaskPoolId::Particles, TaskPoolId::Effects,
    TaskPoolId::Effects2,     TaskPoolId::EnemyBullets, TaskPoolId::Enemies,
    TaskPoolId::Bosses,       TaskPoolId::PlayerShots, TaskPoolId::CurvedShots,
};
constexpr TaskPoolId kDrawOrder[] = {
    TaskPoolId::Particles, TaskPoolId::Effects,     TaskPoolId::PlayerShots,
    TaskPoolId::Bosses,    TaskPoolId::Enemies,     TaskPoolId::Effects2,
    TaskPoolId::Player,    TaskPoolId::CurvedShots, TaskPoolId::EnemyBullets,
};

// The boss approach: a warning with two sounds every 70 frames, a log line
// on its first frame, and the boss at its end.
constexpr int32_t kApproachFrames = 350;
constexpr int32_t kApproachWarningFrames = 280;
constexpr int32_t kApproachSoundInterval = 70;
constexpr int kApproachSounds[] = {48, 49};
constexpr const char* kApproachMessage = "Resonation!\n[Orchid] \nis approaching!\n";
constexpr int kStage2BossTrack = 7;
constexpr int kStage4BossTrack = 9;

constexpr int32_t kWelcomeFrames = 120;
constexpr int32_t kBackgroundLevelNone = 3;

// The hitbox sign: six 20 × 20 cells, the next every five frames, at half
// size about the cell's centre.
constexpr int kHitboxCells = 6;
constexpr int kHitboxFramesPerCell = 5;
constexpr float kHitboxPivot = 10.0f;
constexpr double kHitboxScale = 0.5;

// 30.8 s into the stage-5 track: 1848 frames of 735 samples at 44,100 Hz.
constexpr int32_t kStage5JumpFrame = 1848;
constexpr int64_t kStage5JumpSample = 1358280;

void LogTotalScore(CGameSystem& game) {
    char line[CMessageLog::kLineSize];
    std::snprintf(line, sizeof line, "TotalScore\n%lld", static_cast<long long>(game.score.score));
    game.log.AddMessage(line);
}

// Each boss links itself into the boss pool; a full pool makes none.
void SummonBoss(CGameSystem& game) {
    switch (game.bossToSummon) {
        case 1:
            new CRovori;
            LogTotalScore(game);
            break;
        case 2:
            game.bgm.Play(kStage2BossTrack, 1);
            new C2Boss;
            LogTotalScore(game);
            break;
        case 3:
            new CTauElim;
            LogTotalScore(game);
            break;
        case 4:
            new CRovori2;
            game.bgm.Play(kStage4BossTrack, 1);
            break;
        default:
            break;
    }
}

// Stays at 350 once the boss is made; the stage start resets it.
void AdvanceBossApproach(CGameSystem& game) {
    if (game.bossApproach != 1 || game.approachCounter >= kApproachFrames) return;
    if (game.approachCounter < kApproachWarningFrames) {
        game.approachOverlay.UpdateWarning(game.approachCounter);
        if (game.approachCounter % kApproachSoundInterval == 0) {
            for (int sound : kApproachSounds) game.se.Play(sound);
        }
    }
    if (game.approachCounter == 0) game.log.AddMessage(kApproachMessage);
    if (++game.approachCounter == kApproachFrames) SummonBoss(game);
}

void DrawHitboxSign(CGameSystem& game) {
    // No player object: the pool was full or a reset found no node.
    if (!game.player) return;
    const int cell = game.fps.frameCount / kHitboxFramesPerCell % kHitboxCells;
    DrawImageRotatedPivotF(game.player->GetX() + game.viewOffset, game.player->GetY(), kHitboxPivot,
                           kHitboxPivot, kHitboxScale, 0.0, game.images.hitbox[cell], 1);
}

int FrameSkip(const CGameConfig& options) {
    // A block written by hand could hold 0; draw every frame then.
    const int skip = options.field[cfg::kFrameSkip];
    return skip < 1 ? 1 : skip;
}

}  // namespace

bool CGameSystem::ApproachWarningRuns() const {
    return bossApproach == 1 && approachCounter < kApproachWarningFrames;
}

bool CGameSystem::WelcomeRuns() const { return stageNo == 1 && fps.frameCount < kWelcomeFrames; }

void CGameSystem::UpdateFrame() {
    if (!WorldFrozen()) {
        for (TaskPoolId id : kUpdateOrder) Pool(id).UpdateAll();
        UpdateStageBackground(this);
    } else {
        // The freeze lasts one frame unless a sequence sets it again.
        worldFlags &= ~world_flags::kFreeze;
    }
    Pool(TaskPoolId::Effects3).UpdateAll();
    score.Update();
    AdvanceBossApproach(*this);
    if (stageNo == 1) {
        if (WelcomeRuns()) approachOverlay.UpdateWelcome(fps.frameCount);
        if (options.field[cfg::kBackgroundLevel] != kBackgroundLevelNone) stage1Background.Update(fps.frameCount);
    }
}

void CGameSystem::DrawFrame(uint8_t pauseView) {
    const bool frozen = WorldFrozen();
    if (!frozen) {
        if (!ApproachWarningRuns() && !WelcomeRuns() && !pauseView) DrawStageBackground(this);
        for (TaskPoolId id : kDrawOrder) Pool(id).DrawAll(viewOffset);
    }
    Pool(TaskPoolId::Effects3).DrawAll(viewOffset);
    DrawHitboxSign(*this);
    if (ApproachWarningRuns() && !pauseView) approachOverlay.DrawWarning(approachCounter);
    if (WelcomeRuns() && !pauseView) approachOverlay.DrawWelcome(fps.frameCount);
    if (!frozen) {
        if (Pool(TaskPoolId::Bosses).LiveCount() > 0) bossHud.Draw();
        DrawHud(this);
    }
}

int SceneGame() {
    CGameSystem& game = *g_pGameSystem;
    game.input.Poll();
    if (!game.WorldFrozen()) {
        TickStageTimeline(&game);
    } else {
        ++game.frozenFrames;
    }
    game.UpdateFrame();

    // Pause wins over a miss in the same frame; gameOver stays set for later.
    if (game.input.Hold(BUTTON_PAUSE) == 1) {
        game.sceneNo = SCENE_PAUSE;
        game.sceneCounter = 0;
        game.sceneFlags = 0;
        game.bgm.Pause();
        game.fps.WaitFrame();
        game.fps.frameCountFrozen = 1;
        game.pauseMenu.Open();
        return 0;
    }
    if (game.gameOver == 1) {
        game.sceneNo = SCENE_CONTINUE;
        game.bgm.Pause();
        game.fps.WaitFrame();
        game.fps.frameCountFrozen = 1;
        StopSound(game.se.Handle(CSeTable::kBossHit));
        game.se.bossHitLoop = 0;
        return 0;
    }
    // The world moves every frame; only every N-th frame is drawn and
    // flipped, and only a drawn frame goes on to the tally.
    if (game.fps.frameCount % FrameSkip(game.options) == 0) {
        game.DrawFrame(0);
        if (game.stageCleared == 1) {
            game.sceneFlags = 0;
            game.clearTallyCounter = 0;
            game.sceneNo = SCENE_STAGE_CLEAR;
        }
        FlipScreen();
    }
    game.fps.WaitFrame();
    return 0;
}

void JumpStage5BossMusic() {
    CGameSystem& game = *g_pGameSystem;
    game.fps.frameCount = kStage5JumpFrame;
    if (game.bgm.current == CBgmTable::kNone) return;
    game.bgm.Pause();
    SetSoundPositionSamples(game.bgm.CurrentHandle(), kStage5JumpSample);
    game.bgm.Resume(1);
}
