// Stage start, stage loading and leaving the game.
#include "scenes/stage_start.h"

#include <cstdio>

#include "core/game_system.h"
#include "player/player.h"
#include "platform/sound.h"
#include "scenes/scenes.h"
#include "stage/move_scripts.h"

namespace {

// The music tracks of each stage and the loop settings made when they load.
struct StageTrack {
    int32_t stage;
    int slot;
    int64_t loopPointSamples;  // 0: none
    int loopPointMs;           // 0: none
    int64_t loopEndSamples;    // 0: none
};

// A stage's tracks load in table order. A zero loop field leaves that setting alone; only stage
// 4's slot 9 sets both a loop point and a loop end.
constexpr StageTrack kStageTracks[] = {
    {1, 1, 380142, 0, 0}, {1, 6, 515000, 0, 0},     {2, 2, 0, 0, 0},  {2, 7, 0, 44800, 0},
    {2, 10, 0, 0, 0},     {3, 3, 0, 0, 0},          {3, 8, 0, 0, 0},  {3, 11, 0, 0, 0},
    {4, 4, 0, 0, 0},      {4, 9, 952560, 0, 5247900}, {5, 5, 0, 0, 0},
};

// The pools KillStageTasks empties completely; the player pool is handled apart from them.
constexpr TaskPoolId kStagePools[] = {
    TaskPoolId::Bosses,  TaskPoolId::EnemyBullets, TaskPoolId::Enemies,     TaskPoolId::Effects,
    TaskPoolId::Effects2, TaskPoolId::Effects3,    TaskPoolId::CurvedShots, TaskPoolId::PlayerShots,
};

constexpr int kPathSize = 260;
constexpr int kFirstStage = 1;
constexpr int kLastStage = 5;

// The bitmap text tints of play and of the menus.
constexpr int kPlayTint[3] = {200, 242, 226};
constexpr int kMenuTint[3] = {20, 140, 120};

void SetTint(CGameSystem& game, const int (&tint)[3]) { game.font.SetTint(tint[0], tint[1], tint[2]); }

// "<dir>/stage%d/stage%d.csv", or its "_boss" form when the boss-only option
// is on.
void StageFilePath(char (&path)[kPathSize], const char* dir, int32_t stage) {
    const bool bossOnly = g_pGameSystem->options.field[cfg::kBossOnly] == 1;
    // For example, with dir "data" and stage 3 this gives "data/stage3/stage3.csv", or
    // "data/stage3/stage3_boss.csv" when the option is 1. A longer path is cut off at the buffer's
    // size.
    std::snprintf(path, sizeof path, bossOnly ? "%s/stage%d/stage%d_boss.csv" : "%s/stage%d/stage%d.csv", dir,
                  static_cast<int>(stage), static_cast<int>(stage));
}

}  // namespace

void ResetStageClock() {
    CGameSystem& game = *g_pGameSystem;
    game.fps.frameCount = 0;
    // Set by a pause or a game over; a stage left from either would
    // otherwise start with its clock standing still.
    game.fps.frameCountFrozen = 0;
    // Zeroing these lets the next scene's animations start again from their first frame.
    game.sceneFlags = 0;
    game.sceneCounter = 0;
    game.frozenFrames = 0;
}

void KillStageTasks() {
    CGameSystem& game = *g_pGameSystem;
    for (TaskPoolId id : kStagePools) game.Pool(id).DeleteAll();
    CIter it(&game.Pool(TaskPoolId::Player));
    while (CObject* object = it.Next()) {
        // Only decoys are removed; every other node of the player pool stays.
        if (static_cast<CPlayerBase*>(object)->objectKind == PLAYER_KIND_DECOY) it.DeleteCurrent();
    }
    game.stageCleared = 0;
    // A zero tally counter makes the next stage clear start its panel from the growing bar.
    game.clearTallyCounter = 0;
    game.approachCounter = 0;
    game.bossToSummon = 0;
    game.worldFlags = 0;
    game.bossApproach = 0;
    game.viewLock = 0;
}

void ResetPlayer(int32_t startFlags) {
    CGameSystem& game = *g_pGameSystem;
    game.viewOffset = 0.0f;
    // The pointer is cleared before the pool deletes the ship it names.
    game.player = nullptr;
    game.Pool(TaskPoolId::Player).DeleteAll();
    game.player = new CPlayer(startFlags);
    game.gameOver = 0;
    // Shots are emptied after the new ship exists, so none of the old ship's shots survive.
    game.Pool(TaskPoolId::PlayerShots).DeleteAll();
}

void LoadStageMusic(int32_t stage) {
    CBgmTable& bgm = g_pGameSystem->bgm;
    for (const StageTrack& track : kStageTracks) {
        if (track.stage != stage) continue;
        const int handle = bgm.LoadTrack(track.slot);
        // Each loop setting is applied to the handle only when its field is nonzero.
        if (track.loopPointSamples > 0) SetSoundLoopPoint(handle, track.loopPointSamples);
        if (track.loopPointMs > 0) SetSoundLoopPointMs(handle, track.loopPointMs);
        if (track.loopEndSamples > 0) SetSoundLoopEndPoint(handle, track.loopEndSamples);
    }
}

void FreeStageMusic(int32_t stage) {
    CBgmTable& bgm = g_pGameSystem->bgm;
    for (const StageTrack& track : kStageTracks) {
        if (track.stage == stage) bgm.FreeTrack(track.slot);
    }
}

void ResetStage5Finale() {
    g_pGameSystem->stage5Sprites.Reset();
}

void LoadStage(int32_t stage) {
    CGameSystem& game = *g_pGameSystem;
    char path[kPathSize];
    // The "data" path serves stages 2 to 5; stage 1 rebuilds it below from "data2".
    StageFilePath(path, "data", stage);
    // Motion and shot scripts load for any stage number, even one outside 1 to 5.
    LoadMoveAndShotScripts(stage);
    if (stage == 1) {
        StageFilePath(path, "data2", stage);
        game.stageScript.Load(path);
        // The detail level comes from the options before the background loads.
        game.stage1Background.detailLevel = game.options.field[cfg::kBackgroundLevel];
        game.stage1Background.Load();
    } else if (stage >= 2 && stage <= kLastStage) {
        // The later stages' background objects load here as they are built.
        game.stageScript2.Load(path);
        // A second visit to stage 5 must not start the finale where the
        // first one left it.
        if (stage == kLastStage) ResetStage5Finale();
        if (stage == 2) {
            game.bossTransformOverlay.LoadImages();
            game.stage2Background.Load();
            // Reset right after Load puts the freshly loaded background at its start.
            game.stage2Background.Reset();
            game.stage2BossPlusBackground.Load();
        }
        if (stage == 3) {
            game.stage3Scenery.LoadImages();
            game.stage3Background.Load();
            game.stage3Background.Reset();
            game.falseWarningOverlay.LoadImages();
        }
        if (stage == 4) {
            game.stage4Background.Load();
            game.stage4BossBackground.Load();
            game.stage4Background.Reset();
            game.stage4BossBackground.Reset();
            game.levelUpDisplay.Load();
            game.emergencyOverlay.Load();
        }
        if (stage == kLastStage) {
            game.stage5Background.Load();
            game.stage5Sprites.Load();
            game.stage5Background.Reset();
        }
    }
    // Stage images load for every stage number, as in the common steps.
    game.images.LoadStage(stage);
}

// Mirrors LoadStage; stage 3's background frees its resources, not only its images.
void FreeStageResources(int32_t stage) {
    CGameSystem& game = *g_pGameSystem;
    if (stage == 1) {
        game.stageScript.Clear();
        game.stage1Background.FreeImages();
    } else if (stage >= 2 && stage <= kLastStage) {
        game.stageScript2.Clear();
        if (stage == 2) {
            game.bossTransformOverlay.FreeImages();
            game.stage2Background.FreeImages();
            game.stage2BossPlusBackground.FreeImages();
        }
        if (stage == 3) {
            game.stage3Background.FreeResources();
            game.stage3Scenery.FreeImages();
            game.falseWarningOverlay.FreeImages();
        }
        if (stage == 4) {
            game.stage4Background.FreeImages();
            game.stage4BossBackground.FreeImages();
            game.levelUpDisplay.FreeImages();
            game.emergencyOverlay.FreeImages();
        }
        if (stage == kLastStage) {
            game.stage5Background.FreeImages();
            game.stage5Sprites.FreeImages();
        }
    }
    game.images.FreeStage(stage);
    // Scripts are cleared last, for any stage number.
    ClearMoveAndShotScripts();
}

void SceneStageStart(uint8_t shortEntry) {
    CGameSystem& game = *g_pGameSystem;
    // The title's images are freed on every start; SceneLeaveGame reloads them.
    game.titleBackground.FreeImages();
    // The tally has already moved stageNo on to the next stage.
    if (game.stageCleared == 1) {
        // stageCleared is read here and at the steps below before KillStageTasks clears it.
        FreeStageMusic(game.stageNo - 1);
        FreeStageResources(game.stageNo - 1);
    }
    ResetStageClock();
    // Only a fresh run (not after a clear, not resumed) resets the score and writes a stage-1
    // continue record with no continues left.
    if (game.stageCleared == 0 && game.score.resumedRun == 0) {
        game.score.Reset();
        game.score.MakeContinueRecord(kFirstStage, game.missCount);
        game.score.continueRecord.continuesLeft = 0;
    }
    // For example, stage select with Stage3 passes shortEntry 1 and gets the short entry; only a
    // fresh, unresumed start with shortEntry 0 gets the long greeting.
    const bool shortStart = game.stageCleared == 1 || shortEntry == 1 || game.score.resumedRun == 1;
    ResetPlayer(shortStart ? kShortEntry : kFirstEntry);
    // In stage-select mode each stage start adds one more eliminator stock.
    if (game.stageSelectMode) ++game.score.eliminatorStock;
    game.log.Clear();
    KillStageTasks();
    game.stagePhase = 0;
    LoadStage(game.stageNo);
    LoadStageMusic(game.stageNo);
    SetTint(game, kPlayTint);
    // From here the main loop runs the game scene; nothing else plays the stage.
    game.sceneNo = SCENE_GAME;
}

void SceneLeaveGame() {
    CGameSystem& game = *g_pGameSystem;
    // Resources go first, then music, before the pools and the player are reset.
    FreeStageResources(game.stageNo);
    FreeStageMusic(game.stageNo);
    KillStageTasks();
    ResetStageClock();
    game.score.Reset();
    ResetPlayer(kFirstEntry);
    game.log.Clear();
    game.missCount = 0;
    SetTint(game, kMenuTint);
    game.stageCleared = 0;
    // This brings back the title images that SceneStageStart freed.
    game.titleBackground.ReloadImages();
    game.sceneNo = SCENE_MAIN_MENU;
}
